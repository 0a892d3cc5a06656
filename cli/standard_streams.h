#ifndef BRINDLEWICK_CLI_STANDARD_STREAMS_H_
#define BRINDLEWICK_CLI_STANDARD_STREAMS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/file_system.h"

namespace brindlewick {

// The program's standard streams and scratch space, for a run that reads
// standard input and writes standard output. Failures are EditErrors that
// name "standard input", "standard output" or the temporary folder.

// Standard input, a pipe as well as a file, read once from where it
// stands to its end. Size() is 0, as a stream's length is unknown until
// its end, and Permissions() kPlainFilePermissions; Rewind fails.
std::unique_ptr<InputFile> OpenStandardInput();

// Standard output. Every Write goes out at once, so nothing can be taken
// back: Restart fails once anything was written. Preallocate and Commit do
// nothing.
std::unique_ptr<OutputFile> OpenStandardOutput();

// True when standard input and standard output are one regular file (as
// in "< f.txt >> f.txt"), which an edit would read as it writes it.
bool StandardInputIsOutput();

// Bytes set aside in a file without a name in the temporary folder, which
// vanishes with the program however it ends.
class ScratchFile {
 public:
  virtual ~ScratchFile() = default;
  // Adds bytes at the end.
  virtual void Append(std::span<const char> bytes) = 0;
  // Reads up to buffer.size() bytes from offset; 0 only at the end.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) = 0;
  // Forgets every byte.
  virtual void Clear() = 0;
};

std::unique_ptr<ScratchFile> CreateScratchFile();

}  // namespace brindlewick

#endif  // BRINDLEWICK_CLI_STANDARD_STREAMS_H_
