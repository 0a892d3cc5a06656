#include "app/program_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brindlewick {
namespace {

constexpr char kUsage[] =
    "Usage: brindlewick [--help | --version]\n"
    "Opens the Brindlewick window, which inserts a text into every line of many text\n"
    "files and writes each result into an output folder.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are taken as well.\n"
    "The same job from the command line: brindlewick-batch --help\n";

// The handler that a living NoDisplayExit passes Qt's other messages to.
QtMessageHandler handler_before = nullptr;

void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    handler_before(type, context, message);
    return;
  }
  std::fputs(kNoDisplayMessage, stderr);
  std::_Exit(kExitNoDisplay);
}

}  // namespace

std::optional<int> AnswerInformationOption(int argc, const char* const* argv, std::ostream& out) {
  for (int i = 1; i < argc; ++i) {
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

std::optional<int> RefuseLeftArguments(int argc, const char* const* argv, std::ostream& err) {
  if (argc < 2) return std::nullopt;
  err << "brindlewick: unknown argument \"" << argv[1]
      << "\" (brindlewick --help lists the options)\n";
  return kExitUnknownArgument;
}

NoDisplayExit::NoDisplayExit() { handler_before = qInstallMessageHandler(ExitOnFatalMessage); }

NoDisplayExit::~NoDisplayExit() { qInstallMessageHandler(handler_before); }

}  // namespace brindlewick
