#ifndef BRINDLEWICK_CLI_EXIT_STATUS_H_
#define BRINDLEWICK_CLI_EXIT_STATUS_H_

namespace brindlewick {

// How brindlewick-batch ends.
inline constexpr int kExitSuccess = 0;     // every file written; or --help, --version
inline constexpr int kExitSomeFailed = 1;  // the run went through, some files failed
inline constexpr int kExitRefused = 2;     // a wrong command line or request: nothing run

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_EXIT_STATUS_H_
