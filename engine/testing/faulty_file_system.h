#ifndef BRINDLEWICK_ENGINE_TESTING_FAULTY_FILE_SYSTEM_H_
#define BRINDLEWICK_ENGINE_TESTING_FAULTY_FILE_SYSTEM_H_

#include <cstdint>
#include <optional>

#include "engine/file_system.h"

namespace brindlewick {

// For tests: the real file system, failing on purpose where it is told to.
// Failures are thrown as the real one throws them, as EditError with the
// reason the real one gives for the same error (failure_reason.h).
class FaultyFileSystem : public FileSystem {
 public:
  // real must outlive this object.
  explicit FaultyFileSystem(FileSystem& real = DefaultFileSystem()) : real_(real) {}

  // Opening any source fails: access denied.
  bool refuse_input = false;
  // Reading fails at this offset of a source: once this many bytes have
  // been read from its start.
  std::optional<std::uint64_t> read_fails_after;
  // Starting any output fails: the folder is read-only.
  bool refuse_output = false;
  // Writing fails past this offset of an output: the disk is full once
  // this many bytes have been written from its start.
  std::optional<std::uint64_t> disk_full_after;
  // Moving a finished output over its target fails: the operation is not
  // permitted.
  bool refuse_commit = false;

  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override;
  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms new_file_permissions) override;

 private:
  FileSystem& real_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TESTING_FAULTY_FILE_SYSTEM_H_
