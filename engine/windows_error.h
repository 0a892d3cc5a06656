#ifndef BRINDLEWICK_ENGINE_WINDOWS_ERROR_H_
#define BRINDLEWICK_ENGINE_WINDOWS_ERROR_H_

#include <system_error>

namespace brindlewick {

// Windows only: a Windows error code (as GetLastError gives it) as a
// std::error_code. Its message is the system's own text (FormatMessageW)
// in UTF-8, and it compares equal to the std::errc condition the code
// stands for: ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND to
// no_such_file_or_directory, ERROR_ACCESS_DENIED to permission_denied, and
// so on, as the file layers' callers ask.
std::error_code WindowsError(unsigned long code);

// The same for the calling thread's last error.
std::error_code LastWindowsError();

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_WINDOWS_ERROR_H_
