/*
 * WriteAll loops until every byte is written, retrying after interrupts and waiting through
 * AwaitReady when fd would block.
 */
#include "cli/posix_descriptor_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace brindlewick {

void AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  // A timeout of -1 waits without limit. Only interrupted polls are retried; any other poll error
  // returns at once.
  while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

bool WriteAll(int fd, std::span<const char> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      AwaitReady(fd, POLLOUT);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace brindlewick
