/*
 * Handles the work before and around Qt's start. A scan answers help and version without needing a
 * display, and a message handler turns Qt's fatal message into a plain exit. NoDisplayExit
 * installs that handler and keeps the previous one in a file-level variable. ExitOnFatalMessage
 * forwards other messages to it, and the destructor puts it back.
 */
#include "app/program_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/path_arguments.h"

namespace brindlewick {
namespace {

constexpr char kUsage[] =
    "Usage: brindlewick [FILE]...\n"
    "  or:  brindlewick --help | --version\n"
    "Opens the Brindlewick window, which inserts a text into every line of many text\n"
    "files and writes each result into an output folder. The files and folders\n"
    "given are added to its list as dropping them on it adds them: a folder with\n"
    "the files of its whole tree.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "  --             the arguments that follow are files, even those that begin\n"
    "                 with \"-\"\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are taken as well.\n"
    "The same job from the command line: brindlewick-batch --help\n";

// The handler that a living NoDisplayExit passes Qt's other messages to.
QtMessageHandler handler_before = nullptr;

void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    // Messages that are not fatal go on to the handler that was in place before, so their usual
    // output is kept.
    handler_before(type, context, message);
    return;
  }
  std::fputs(kNoDisplayMessage, stderr);
  // _Exit ends the process at once, without running exit handlers or destructors.
  std::_Exit(kExitNoDisplay);
}

}  // namespace

std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out) {
  // Stops at the first "--", so a file named --help after it is left for PathArguments.
  for (int i = 1; i < argc && argv[i] != kEndOfOptions; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      out << kUsage;
      return EXIT_SUCCESS;
    }
    if (argument == "-v" || argument == "--version") {
      out << "brindlewick " BRINDLEWICK_VERSION "\n";
      return EXIT_SUCCESS;
    }
  }
  return std::nullopt;
}

NoDisplayExit::NoDisplayExit() { handler_before = qInstallMessageHandler(ExitOnFatalMessage); }

NoDisplayExit::~NoDisplayExit() { qInstallMessageHandler(handler_before); }

}  // namespace brindlewick
