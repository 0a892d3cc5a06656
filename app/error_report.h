#ifndef BRINDLEWICK_APP_ERROR_REPORT_H_
#define BRINDLEWICK_APP_ERROR_REPORT_H_

#include <QString>
#include <functional>

#include "app/prompts.h"

namespace brindlewick {

inline constexpr char kSupportAddress[] = "support@tarvenic.com";

// The location text of a procedure of the main window, such as
// "in Kestrune2021/08/31.Form1.Form_Load ".
QString MainWindowLocation(const QString& procedure);

// The report of a failure at a numbered line of a guarded procedure:
// description, CR LF, the procedure's location text, "at line " and the
// number, CR CR, then the request to e-mail a screenshot to support.
QString ErrorReportText(const QString& description, const QString& location, int line);

// Shows the report in a modal box titled "Application Error" with the
// warning icon and one OK button, and returns once it is closed.
void ShowErrorReport(Prompts& prompts, const QString& description, const QString& location,
                     int line);

// One call of a procedure that never stops on a failure. Each numbered step
// that throws is reported with its line and the location text, and the
// procedure goes on with what follows. A failure deep inside a called
// routine is reported at the line of the step that called it.
class GuardedProcedure {
 public:
  GuardedProcedure(Prompts& prompts, QString location);

  // Runs action; a failure is reported, and the caller goes on.
  void Step(int line, const std::function<void()>& action);

  // The value of condition; a failure is reported and counts as true, so
  // the caller enters the branch that the test guards.
  bool Test(int line, const std::function<bool()>& condition);

  // From now on each report also offers to stop the work the procedure
  // is doing, and stop is called when the user takes that offer; an empty
  // function takes the offer back.
  void OfferStop(std::function<void()> stop);

 private:
  void Report(int line);

  Prompts& prompts_;
  QString location_;
  std::function<void()> stop_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_ERROR_REPORT_H_
