#ifndef BRINDLEWICK_CLI_POSIX_DESCRIPTOR_WRITE_H_
#define BRINDLEWICK_CLI_POSIX_DESCRIPTOR_WRITE_H_

#include <span>

namespace brindlewick {

// Writes all of bytes to fd, waiting where fd is non-blocking and full;
// false, errno set, when that fails.
bool WriteAll(int fd, std::span<const char> bytes);

// Waits until fd, which a caller may have made non-blocking, is ready for
// events (POLLIN, POLLOUT).
void AwaitReady(int fd, short events);

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_POSIX_DESCRIPTOR_WRITE_H_
