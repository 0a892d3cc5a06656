/*
 * Walks the arguments after the program name once, collecting each path made absolute, and stops
 * at the first leftover option.
 */
#include "app/path_arguments.h"

#include <QDir>
#include <QFile>

namespace brindlewick {

std::variant<QStringList, int> PathArguments(int argc, const char* const* argv, std::ostream& err) {
  QStringList paths;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Only the first "--" is consumed; a later one is taken as a path.
    if (!options_ended && argument == kEndOfOptions) {
      options_ended = true;
    } else if (!options_ended && argument.starts_with('-')) {
      err << "brindlewick: unknown argument \"" << argument
          << "\" (brindlewick --help lists the options)\n";
      return kExitUnknownArgument;
    } else {
      paths.append(QDir::current().absoluteFilePath(QFile::decodeName(argv[i])));
    }
  }
  return paths;
}

}  // namespace brindlewick
