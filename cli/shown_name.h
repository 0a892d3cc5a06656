#ifndef BRINDLEWICK_CLI_SHOWN_NAME_H_
#define BRINDLEWICK_CLI_SHOWN_NAME_H_

#include <filesystem>
#include <string>

namespace brindlewick {

// A path as brindlewick-batch prints it. A path without control characters
// comes out unchanged. One that holds any (C0 codes, DEL, the C1 codes
// U+0080 to U+009F, or bytes that are not UTF-8) is quoted the way `ls`
// quotes names for a shell: in single quotes, each run of control
// characters as $'...' with C escapes ('a'$'\n''b', ''$'\033''[31m'), so
// nothing in a name can move the cursor or change the terminal. The empty
// path is '', as a shell writes it.
std::string ShownName(const std::filesystem::path& path);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_SHOWN_NAME_H_
