/*
 * Checks the exact text and box of a report, and that guarded steps report each failure at its own
 * line and carry on. It also checks that a failing test counts as true, how a report's line breaks
 * are shown in Qt, and how a product name is shortened to a title.
 */
#include "app/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/application_title.h"
#include "app/qt_prompts.h"
#include "app/testing/main_window_fixture.h"
#include "app/testing/scripted_prompts.h"

namespace brindlewick {
namespace {

const QString kLocation = QStringLiteral("in Kestrune2021/08/31.Form1.Form_Load ");

// Rebuilds the expected report by hand for the shared location, so any change in the format shows
// up here.
QString Report(const char* description, int line) {
  return QLatin1String(description) + QStringLiteral("\r\n") + kLocation +
         QStringLiteral(
             "at line %1\r\rPlease email screenshot of this message to "
             "support@tarvenic.com")
             .arg(line);
}

TEST(MainWindowLocation, NamesBuildFormAndProcedure) {
  EXPECT_EQ(MainWindowLocation(QStringLiteral("Form_Load")), kLocation);
}

TEST(ErrorReportText, IsDescriptionLocationLineAndRequest) {
  EXPECT_EQ(ErrorReportText(QStringLiteral("Type mismatch"), kLocation, 132),
            QStringLiteral("Type mismatch\r\nin Kestrune2021/08/31.Form1.Form_Load at line 132\r\r"
                           "Please email screenshot of this message to support@tarvenic.com"));
  // An empty description still leaves the CR LF, so the report starts with the location.
  EXPECT_TRUE(ErrorReportText(QString(), kLocation, 100).startsWith(QStringLiteral("\r\nin ")));
}

TEST(ErrorReport, ShowsAWarningTitledApplicationError) {
  ScriptedPrompts prompts;
  ShowErrorReport(prompts, QStringLiteral("Disk full"), kLocation, 168);
  EXPECT_EQ(prompts.shown,
            (std::vector<ShownMessage>{{QStringLiteral("Application Error"),
                                        Report("Disk full", 168), MessageIcon::Warning}}));
}

void FailWith(const char* description) { throw std::runtime_error(description); }

TEST(GuardedProcedure, ReportsEachFailingStepAtItsLineAndGoesOn) {
  ScriptedPrompts prompts;
  GuardedProcedure procedure(prompts, kLocation);
  std::vector<int> ran;
  procedure.Step(102, [&] { ran.push_back(102); });
  procedure.Step(104, [&] { FailWith("first"); });
  procedure.Step(106, [&] {
    ran.push_back(106);
    FailWith("second");  // from inside a called routine, at the caller's line
    ran.push_back(-1);
  });
  procedure.Step(108, [&] { ran.push_back(108); });
  // Step 104 threw before doing anything, and step 106 stopped at its throw, so -1 never appears.
  EXPECT_EQ(ran, (std::vector<int>{102, 106, 108}));
  ASSERT_EQ(prompts.shown.size(), 2U);
  EXPECT_EQ(prompts.shown[0].text, Report("first", 104));
  EXPECT_EQ(prompts.shown[1].text, Report("second", 106));
}

TEST(GuardedProcedure, AFailingTestEntersItsBranch) {
  ScriptedPrompts prompts;
  GuardedProcedure procedure(prompts, kLocation);
  // A throwing condition is reported and yields true; plain results pass through with no report.
  EXPECT_TRUE(procedure.Test(132, []() -> bool { throw std::invalid_argument("Type mismatch"); }));
  EXPECT_FALSE(procedure.Test(136, [] { return false; }));
  EXPECT_TRUE(procedure.Test(140, [] { return true; }));
  ASSERT_EQ(prompts.shown.size(), 1U);
  EXPECT_EQ(prompts.shown[0].text, Report("Type mismatch", 132));
}

TEST(GuardedProcedure, AFailureOfAnotherKindIsReportedToo) {
  ScriptedPrompts prompts;
  // A thrown int is not a std::exception, so its report carries the fixed description.
  GuardedProcedure(prompts, kLocation).Step(100, [] { throw 42; });
  ASSERT_EQ(prompts.shown.size(), 1U);
  EXPECT_EQ(prompts.shown[0].text, Report("An unexpected failure occurred.", 100));
}

TEST(WithQtLineBreaks, ShowsTheReportAsFourLines) {
  // CR LF and each single CR become a newline, so the two CRs give a blank line.
  EXPECT_EQ(WithQtLineBreaks(ErrorReportText(QStringLiteral("Oops"), kLocation, 110)),
            QStringLiteral("Oops\nin Kestrune2021/08/31.Form1.Form_Load at line 110\n\n"
                           "Please email screenshot of this message to support@tarvenic.com"));
}

TEST(ApplicationTitleFor, DropsTheLastWordThenWordsBeyondForty) {
  // For example, the 60-character name first loses "Now". Words are then kept while the title
  // stays within forty characters, and adding " Edition" to the 33 characters of "Tarvenic
  // Brindlewick Professional" would make 41. A single word is kept, and so is a first word longer
  // than forty.
  const struct {
    const char* product_name;
    const char* title;
  } cases[] = {
      {"Brindlewick", "Brindlewick"},
      {"Tarvenic Line Editor", "Tarvenic Line"},  // three words, 20 characters
      {"Alpha Beta", "Alpha"},
      {"Tarvenic Brindlewick Professional Edition For Text Files Now",  // 60 characters
       "Tarvenic Brindlewick Professional"},
      {"Supercalifragilisticexpialidociousness-and-more-words x",
       "Supercalifragilisticexpialidociousness-and-more-words"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleFor(QLatin1String(c.product_name)), QLatin1String(c.title))
        << c.product_name;
  }
}

}  // namespace
}  // namespace brindlewick
