#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/posix_staging.h"
#include "engine/process_guard.h"

namespace brindlewick {
namespace {

// The signals that were ignored when the program started.
sigset_t& IgnoredAtStart() {
  static sigset_t ignored = [] {
    sigset_t signals;
    sigemptyset(&signals);
    return signals;
  }();
  return ignored;
}

// Ends the program on the first of the signals.
void EndOnFirstOf(sigset_t signals) {
  int signal = 0;
  while (::sigwait(&signals, &signal) != 0) {
  }
  EndAsSignal(signal);
}

}  // namespace

void PrepareToWriteFiles() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is fd itself.
    const int null = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

void RemoveStagingFilesOnSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    // A signal ignored from the start (nohup, a background job) stays so.
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN) {
      sigaddset(&IgnoredAtStart(), signal);
    } else {
      sigaddset(&signals, signal);
    }
  }
  if (sigisemptyset(&signals)) return;
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    std::thread(EndOnFirstOf, signals).detach();
  } catch (const std::system_error&) {
    // No thread to be had (a limit on processes): the signals keep their
    // usual action, and a named staging file they leave is removed by the
    // next run into its folder.
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  }
}

void EndAsSignal(int signal) {
  NamedStagingFiles::Instance().RemoveAllAndHold();
  if (!sigismember(&IgnoredAtStart(), signal)) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
  }
  std::_Exit(128 + signal);
}

}  // namespace brindlewick
