#ifndef BRINDLEWICK_ENGINE_FILE_SYSTEM_H_
#define BRINDLEWICK_ENGINE_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/output_check.h"

namespace brindlewick {

// The engine's only way to the files it reads and writes. Every routine
// that touches files takes a FileSystem; only a program's entry point picks
// the real one, DefaultFileSystem(), and tests pass one that fails where
// they want. Every failure is thrown as an EditError naming the file and
// the reason.
//
// Threads: a FileSystem's own calls (OpenInput, CreateOutput, CheckOutput)
// may run on several threads at once, for different files, as a run with
// several jobs makes them from its workers and the window from its edit
// thread while the preview reads on the window's; every implementation
// must allow that (a test one by keeping its settings unchanged while a
// run uses it). An InputFile or OutputFile is used by one thread at a time,
// save for OffsetReads::ReadAt.

// Reading a file at any offset, from several threads at once.
class OffsetReads {
 public:
  // Reads up to buffer.size() bytes from offset on; 0 only at the end of
  // the file. Safe to call from several threads at once; leaves the
  // position of InputFile::Read alone.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) = 0;

 protected:
  ~OffsetReads() = default;
};

// A source file open for sequential reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // The length of the file when it was opened.
  virtual std::uint64_t Size() const = 0;
  // Its permission bits when it was opened.
  virtual std::filesystem::perms Permissions() const = 0;
  // Reads up to buffer.size() bytes; 0 only at the end of the file.
  virtual std::size_t Read(std::span<char> buffer) = 0;
  // Goes back to the first byte.
  virtual void Rewind() = 0;
  // Reads at any offset, where the file allows it (a regular file does, a
  // pipe does not); valid as long as this object.
  virtual OffsetReads* offset_reads() { return nullptr; }
};

// Writing an output at any offset.
class OffsetWrites {
 public:
  // Writes bytes at offset, the output growing to hold them. Not safe to
  // call from several threads at once.
  virtual void WriteAt(std::uint64_t offset, std::span<const char> bytes) = 0;

 protected:
  ~OffsetWrites() = default;
};

// An output being written. Its bytes go to a staging file beside the
// target; the target itself is untouched until Commit. An OutputFile that
// is destroyed without a successful Commit leaves no file behind, and
// neither does a program that ends while writing it (see
// engine/process_guard.h for the file systems where that needs help).
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Makes room for about this many bytes up front, so that writing goes
  // faster; the output may still end shorter or longer. Never fails.
  virtual void Preallocate(std::uint64_t bytes) = 0;
  // Writes bytes at the end of what was written.
  virtual void Write(std::span<const char> bytes) = 0;
  // Writes at any offset, where the output allows it (a file does, a pipe
  // does not); valid as long as this object. An output is written either
  // with Write or with WriteAt, never both.
  virtual OffsetWrites* offset_writes() { return nullptr; }
  // Forgets everything written so far and starts again from empty.
  virtual void Restart() = 0;
  // Moves the complete output over the target, replacing any file there.
  virtual void Commit() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing regular file. A missing path, a folder, anything that
  // is no regular file (a pipe, a device) and anything that cannot be read
  // are errors; none of them makes the call wait.
  virtual std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) = 0;
  // Starts an output for target. A missing or unwritable folder, a target
  // that names a folder and a read-only target are errors. A new target
  // gets new_file_permissions less the process's umask, as any new file
  // does; a replaced target keeps its own.
  virtual std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                                   std::filesystem::perms new_file_permissions) = 0;
  // What CreateOutput(target) would find, asked without creating, changing
  // or opening anything: that target names no folder and no read-only
  // file, and that its folder lets the output be staged and put in place
  // (it can be written, and is not append-only where that matters), in
  // the words CreateOutput uses. Writing may still fail later, for a full
  // disk.
  virtual OutputCheck CheckOutput(const std::filesystem::path& target) = 0;
};

// Read and write for everyone: what a new file gets when nothing else
// decides, narrowed by the umask.
inline constexpr std::filesystem::perms kPlainFilePermissions =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
    std::filesystem::perms::others_read | std::filesystem::perms::others_write;

// The file system of the machine. Where it can, an output is staged in a
// file without a name, which no way of ending the program leaves behind;
// elsewhere, and always when the environment variable
// BRINDLEWICK_NAMED_STAGING is set (for tests), in a hidden named file. On
// Windows the staging file is a hidden named file that Windows removes
// when the program ends, however it ends, unless it was committed.
FileSystem& DefaultFileSystem();

// The file system of the machine, staging every output in a hidden named
// file, as it does where unnamed files are refused; for tests of that case.
// On Windows the same as DefaultFileSystem().
FileSystem& NamedStagingFileSystem();

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_FILE_SYSTEM_H_
