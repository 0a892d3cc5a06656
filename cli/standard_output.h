#ifndef BRINDLEWICK_CLI_STANDARD_OUTPUT_H_
#define BRINDLEWICK_CLI_STANDARD_OUTPUT_H_

#include <cstdint>
#include <functional>
#include <span>

#include "engine/file_system.h"

namespace brindlewick {

// Standard output as an output file, whatever the platform: write_all
// writes all of the bytes it is given, or throws an EditError that names
// standard output. Every Write goes out at once, so nothing can be taken
// back: Restart fails once anything was written. Preallocate and Commit do
// nothing.
class StandardOutput : public OutputFile {
 public:
  using WriteAll = std::function<void(std::span<const char>)>;

  explicit StandardOutput(WriteAll write_all);

  void Preallocate(std::uint64_t) override {}
  void Write(std::span<const char> bytes) override;
  void Restart() override;
  void Commit() override {}

 private:
  WriteAll write_all_;
  bool written_ = false;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_STANDARD_OUTPUT_H_
