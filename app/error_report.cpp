/*
 * Builds and shows failure reports, and runs a procedure's steps so that an exception from any
 * step is caught, described and shown with the procedure's location and the step's line; the
 * procedure then goes on. When a stop function is stored, a report also offers to stop, and the
 * function is called if the user accepts.
 */
#include "app/error_report.h"

#include <exception>
#include <utility>

namespace brindlewick {
namespace {

constexpr char kErrorReportTitle[] = "Application Error";

// The description of the failure being handled.
QString CurrentFailure() {
  // Rethrowing the exception in flight lets one routine describe a standard exception by its
  // message and any other by a fixed text. With no exception in flight, the rethrow ends the
  // program.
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
  // The trailing space lets the report append "at line" directly after the location.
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
  prompts.ShowMessage(QLatin1String(kErrorReportTitle),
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

void GuardedProcedure::OfferStop(std::function<void()> stop) { stop_ = std::move(stop); }

// Called only from inside a catch block.
void GuardedProcedure::Report(int line) {
  if (!stop_) return ShowErrorReport(prompts_, CurrentFailure(), location_, line);
  if (prompts_.ShowMessageOfferingStop(QLatin1String(kErrorReportTitle),
                                       ErrorReportText(CurrentFailure(), location_, line),
                                       MessageIcon::Warning)) {
    stop_();
  }
}

}  // namespace brindlewick
