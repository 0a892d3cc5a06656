#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <iostream>
#include <span>
#include <streambuf>

#include "cli/console.h"
#include "cli/posix_descriptor_write.h"
#include "engine/process_guard.h"

// The standard streams of a POSIX program, where text is bytes.

namespace brindlewick {
namespace {

// Writes what a stream is given to a descriptor, checking every write: a
// closed pipe ends the program as SIGPIPE would (so that staging files are
// removed), any other failure makes the stream fail and is kept.
class CheckedDescriptorBuffer : public std::streambuf {
 public:
  explicit CheckedDescriptorBuffer(int fd) : fd_(fd) { Empty(); }

  // The error of the first write that failed; 0 while none did.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type character) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(character);
      pbump(1);
    }
    return traits_type::not_eof(character);
  }

  int sync() override {
    const std::span<const char> pending(pbase(), pptr());
    Empty();
    if (error_ != 0) return -1;
    if (pending.empty() || WriteAll(fd_, pending)) return 0;
    if (errno == EPIPE) EndAsSignal(SIGPIPE);
    error_ = errno;
    return -1;
  }

 private:
  void Empty() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

// Never destroyed: the streams are flushed at the program's very end.
CheckedDescriptorBuffer& OutputBuffer() {
  static CheckedDescriptorBuffer& buffer = *new CheckedDescriptorBuffer(STDOUT_FILENO);
  return buffer;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void PrepareStandardStreams() {
  std::cout.rdbuf(&OutputBuffer());
  std::cerr.rdbuf(new CheckedDescriptorBuffer(STDERR_FILENO));
}

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::error_code StandardOutputError() {
  return std::error_code(OutputBuffer().error(), std::generic_category());
}

}  // namespace brindlewick
