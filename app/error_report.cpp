#include "app/error_report.h"

#include <exception>
#include <utility>

namespace brindlewick {
namespace {

// The description of the failure being handled.
QString CurrentFailure() {
  try {
    throw;
  } catch (const std::exception& failure) {
    return QString::fromUtf8(failure.what());
  } catch (...) {
    return QStringLiteral("An unexpected failure occurred.");
  }
}

}  // namespace

QString MainWindowLocation(const QString& procedure) {
  return QStringLiteral("in Kestrune2021/08/31.Form1.%1 ").arg(procedure);
}

QString ErrorReportText(const QString& description, const QString& location, int line) {
  return description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") +
         QString::number(line) + QStringLiteral("\r\r") +
         QStringLiteral("Please email screenshot of this message to ") +
         QLatin1String(kSupportAddress);
}

void ShowErrorReport(Prompts& prompts, const QString& description, const QString& location,
                     int line) {
  prompts.ShowMessage(QStringLiteral("Application Error"),
                      ErrorReportText(description, location, line), MessageIcon::Warning);
}

GuardedProcedure::GuardedProcedure(Prompts& prompts, QString location)
    : prompts_(prompts), location_(std::move(location)) {}

void GuardedProcedure::Step(int line, const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    Report(line);
  }
}

bool GuardedProcedure::Test(int line, const std::function<bool()>& condition) {
  try {
    return condition();
  } catch (...) {
    Report(line);
    return true;
  }
}

// Called only from inside a catch block.
void GuardedProcedure::Report(int line) {
  ShowErrorReport(prompts_, CurrentFailure(), location_, line);
}

}  // namespace brindlewick
