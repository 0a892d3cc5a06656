#ifndef BRINDLEWICK_APP_PATH_ARGUMENTS_H_
#define BRINDLEWICK_APP_PATH_ARGUMENTS_H_

#include <QStringList>
#include <ostream>
#include <string_view>
#include <variant>

#include "app/program_start.h"

namespace brindlewick {

// The argument after which every argument is a path, even one that begins
// with "-".
inline constexpr std::string_view kEndOfOptions = "--";

// The files and folders named on the command line that Qt has left after
// taking its own options (-platform, -style and the like), in their order,
// each made absolute against the working folder as it is spelled (links
// and ".." kept); a first "--" ends the options and is no path. When an
// option is left (an argument before any "--" that begins with "-"), names
// it on err and returns kExitUnknownArgument.
std::variant<QStringList, int> PathArguments(int argc, const char* const* argv, std::ostream& err);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_PATH_ARGUMENTS_H_
