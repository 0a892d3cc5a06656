#ifndef BRINDLEWICK_CLI_EXIT_STATUS_H_
#define BRINDLEWICK_CLI_EXIT_STATUS_H_

namespace brindlewick {

// How brindlewick-batch ends.
inline constexpr int kExitSuccess = 0;  // every file written; or --help, --version
// The run went through, but some files failed, or some paths could not be
// taken (a folder that cannot be listed, a file that cannot be reached).
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitRefused = 2;  // a wrong command line or request: nothing run

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_EXIT_STATUS_H_
