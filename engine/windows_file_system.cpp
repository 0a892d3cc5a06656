#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/file_system.h"
#include "engine/output_check.h"
#include "engine/process_guard.h"
#include "engine/windows_error.h"

// The file system of a Windows machine, with wide-character paths
// throughout. An output is staged in a hidden file of the output folder
// that is marked for deletion from the moment it is created: Windows
// removes it when its last handle closes, which ending the program in any
// way does. Commit lifts the mark, closes the file and moves it over the
// target in one rename (MoveFileExW), so that the target is either left as
// it was or replaced whole.

namespace brindlewick {
namespace {

// From this size on, allocating an output's clusters up front pays for
// the call it takes.
constexpr std::uint64_t kLargeFileBytes = std::uint64_t{1} << 20;

// The most that one ReadFile or WriteFile call is asked to move.
constexpr DWORD kLargestTransfer = DWORD{1} << 30;

// The attributes a caller may set on a file; the others are the file
// system's own.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Held while a staging file has no deletion mark: from its creation until
// it is marked, and from a finished output's unmarking until it is in
// place. The console's Ctrl-C and close events wait for it
// (RemoveStagingFilesOnSignals), so that they never leave a staging file
// behind; only a program ended from outside (TerminateProcess) in those
// few instructions could.
std::mutex& UnmarkedStagingLock() {
  static std::mutex& lock = *new std::mutex;  // never destroyed: serves until the very end
  return lock;
}

[[noreturn]] void Fail(const std::filesystem::path& path, FileStep step) {
  throw EditError(path, FailureReason(step, LastWindowsError()));
}

// Owns a handle.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&&) = delete;
  ~Handle() { Close(); }

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Gives up ownership.
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  void Close() {
    if (valid()) ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
  }

 private:
  HANDLE handle_;
};

// Permission bits as std::filesystem gives them on Windows: read and write
// for everyone, less write where the file is read-only.
std::filesystem::perms PermissionsOf(DWORD attributes) {
  using std::filesystem::perms;
  const perms read = perms::owner_read | perms::group_read | perms::others_read;
  const perms write = perms::owner_write | perms::group_write | perms::others_write;
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? read : read | write;
}

// ---- reading --------------------------------------------------------------

// The position of a transfer at offset, for ReadFile and WriteFile.
OVERLAPPED At(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

class WindowsInput : public InputFile, public OffsetReads {
 public:
  WindowsInput(std::filesystem::path path, Handle file, std::uint64_t size, DWORD attributes)
      : path_(std::move(path)), file_(std::move(file)), size_(size), attributes_(attributes) {}

  std::uint64_t Size() const override { return size_; }
  std::filesystem::perms Permissions() const override { return PermissionsOf(attributes_); }

  std::size_t Read(std::span<char> buffer) override {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), kLargestTransfer));
    if (!::ReadFile(file_.get(), buffer.data(), wanted, &got, nullptr)) {
      Fail(path_, FileStep::ReadSource);
    }
    return got;
  }

  void Rewind() override {
    if (!::SetFilePointerEx(file_.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
      Fail(path_, FileStep::ReadSource);
    }
  }

  OffsetReads* offset_reads() override { return this; }

  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), kLargestTransfer));
    OVERLAPPED position = At(offset);
    if (!::ReadFile(file_.get(), buffer.data(), wanted, &got, &position) &&
        ::GetLastError() != ERROR_HANDLE_EOF) {
      Fail(path_, FileStep::ReadSource);
    }
    return got;
  }

 private:
  std::filesystem::path path_;
  Handle file_;
  std::uint64_t size_;
  DWORD attributes_;
};

// ---- writing --------------------------------------------------------------

// Where an output goes, as CreateOutput found it.
struct OutputPlace {
  std::filesystem::path target;              // as the caller gave it, for messages
  std::filesystem::path real_target;         // what a link there leads to
  std::filesystem::path folder;              // real_target's folder
  std::optional<DWORD> replaced_attributes;  // those of the file there, if any
};

// Marks an open file for deletion when its last handle closes, or lifts
// the mark.
bool MarkForDeletion(HANDLE file, bool deleted) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleted ? TRUE : FALSE;
  return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// Written to a marked staging file, then moved in place of the target.
class WindowsOutput : public OutputFile, public OffsetWrites {
 public:
  WindowsOutput(OutputPlace place, Handle file, std::filesystem::path staging)
      : place_(std::move(place)), file_(std::move(file)), staging_(std::move(staging)) {}

  // Allocating the clusters of a large output at once spares the file
  // system growing it piece by piece; the file's length stays what is
  // written.
  void Preallocate(std::uint64_t bytes) override {
    if (bytes < kLargeFileBytes) return;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes);
    ::SetFileInformationByHandle(file_.get(), FileAllocationInfo, &allocation, sizeof allocation);
  }

  void Write(std::span<const char> bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestTransfer));
      if (!::WriteFile(file_.get(), bytes.data(), count, &written, nullptr)) {
        Fail(place_.target, FileStep::WriteOutput);
      }
      bytes = bytes.subspan(written);
    }
  }

  OffsetWrites* offset_writes() override { return this; }

  void WriteAt(std::uint64_t offset, std::span<const char> bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestTransfer));
      OVERLAPPED position = At(offset);
      if (!::WriteFile(file_.get(), bytes.data(), count, &written, &position)) {
        Fail(place_.target, FileStep::WriteOutput);
      }
      bytes = bytes.subspan(written);
      offset += written;
    }
  }

  void Restart() override {
    if (!::SetFilePointerEx(file_.get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(file_.get())) {
      Fail(place_.target, FileStep::WriteOutput);
    }
  }

  void Commit() override {
    // The output takes the attributes of the file it replaces, or those of
    // a new file, not the staging file's hidden one.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes =
        (place_.replaced_attributes.value_or(0) & kSettableAttributes) | FILE_ATTRIBUTE_ARCHIVE;
    if (!::SetFileInformationByHandle(file_.get(), FileBasicInfo, &basic, sizeof basic)) {
      Fail(place_.target, FileStep::WriteOutput);
    }
    const std::lock_guard hold(UnmarkedStagingLock());
    if (!MarkForDeletion(file_.get(), false)) Fail(place_.target, FileStep::ReplaceTarget);
    // Closed first: a file system may report a late write failure only then.
    if (!::CloseHandle(file_.release())) {
      const std::error_code error = LastWindowsError();
      ::DeleteFileW(staging_.c_str());
      throw EditError(place_.target, FailureReason(FileStep::WriteOutput, error));
    }
    if (!::MoveFileExW(staging_.c_str(), place_.real_target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const std::error_code error = LastWindowsError();
      ::DeleteFileW(staging_.c_str());
      throw EditError(place_.target, FailureReason(FileStep::ReplaceTarget, error));
    }
  }

 private:
  OutputPlace place_;
  Handle file_;  // closing it before Commit removes the staging file
  std::filesystem::path staging_;
};

// A fresh hidden name in folder for a staging file.
std::filesystem::path StagingPath(const std::filesystem::path& folder) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char name[48];
  std::snprintf(name, sizeof name, ".brindlewick-%016llx.partial",
                static_cast<unsigned long long>(generator()));
  return folder / name;
}

// Removes the staging files in folder that no live run has open: what a
// run ended from outside between lifting a file's deletion mark and moving
// it into place left there. A live run holds its staging file open
// unshared, so opening it fails then. Once for each folder in the life of
// the process.
void RemoveDebrisOnce(const std::filesystem::path& folder) {
  static std::mutex& lock = *new std::mutex;
  static std::set<std::wstring>& cleaned = *new std::set<std::wstring>;
  {
    const std::lock_guard hold(lock);
    if (!cleaned.insert(folder.native()).second) return;
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder / L".brindlewick-*.partial").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const Handle debris(
        ::CreateFileW((folder / found.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// The file a link finally leads to, or nothing when it leads nowhere.
std::optional<std::filesystem::path> FinalPathOf(const std::filesystem::path& link) {
  const Handle file(::CreateFileW(link.c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  std::wstring final_path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        file.get(), final_path.data(), static_cast<DWORD>(final_path.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return std::nullopt;
    if (length < final_path.size()) {
      final_path.resize(length);
      return final_path;
    }
    final_path.resize(length);
  }
}

// Where an output for target goes, and what is there now.
OutputPlace PlaceOf(const std::filesystem::path& target) {
  OutputPlace place{target, target, {}, std::nullopt};
  DWORD attributes = ::GetFileAttributesW(target.c_str());
  // A link to a file stays a link: the file it leads to gets the output.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    if (const std::optional<std::filesystem::path> real = FinalPathOf(target)) {
      place.real_target = *real;
      attributes = ::GetFileAttributesW(real->c_str());
    }
  }
  place.folder = place.real_target.has_parent_path() ? place.real_target.parent_path() : ".";
  if (attributes == INVALID_FILE_ATTRIBUTES) return place;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    throw EditError(target, "the output path names a folder");
  }
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    throw EditError(target, "the output file is read-only");
  }
  place.replaced_attributes = attributes;
  return place;
}

class WindowsFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenInput(const std::filesystem::path& path) override {
    // Others may read, write, rename or remove the source while it is read,
    // as on POSIX.
    Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
      const std::error_code error = LastWindowsError();
      const DWORD attributes = ::GetFileAttributesW(path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw EditError(path, "it is a folder, not a file");
      }
      throw EditError(path, FailureReason(FileStep::OpenSource, error));
    }
    // A device (NUL, CON, a serial port) or a pipe is no file to edit.
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &information)) {
      throw EditError(path, "it is not a regular file");
    }
    const std::uint64_t size =
        (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return std::make_unique<WindowsInput>(path, std::move(file), size,
                                          information.dwFileAttributes);
  }

  std::unique_ptr<OutputFile> CreateOutput(const std::filesystem::path& target,
                                           std::filesystem::perms) override {
    OutputPlace place = PlaceOf(target);
    RemoveDebrisOnce(place.folder);
    const std::lock_guard hold(UnmarkedStagingLock());
    for (;;) {
      std::filesystem::path staging = StagingPath(place.folder);
      Handle file(::CreateFileW(staging.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_HIDDEN, nullptr));
      if (!file.valid()) {
        if (::GetLastError() == ERROR_FILE_EXISTS) continue;
        Fail(target, FileStep::CreateOutput);
      }
      if (!MarkForDeletion(file.get(), true)) {
        const std::error_code error = LastWindowsError();
        file.Close();
        ::DeleteFileW(staging.c_str());
        throw EditError(target, FailureReason(FileStep::CreateOutput, error));
      }
      return std::make_unique<WindowsOutput>(std::move(place), std::move(file), std::move(staging));
    }
  }

  OutputCheck CheckOutput(const std::filesystem::path& target) override;
};

// Whether the folder is there and lets this process add files to it, asked
// by opening the folder itself for that right, which changes nothing.
std::error_code FolderRefusal(const std::filesystem::path& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastWindowsError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return WindowsError(ERROR_DIRECTORY);
  const Handle opened(::CreateFileW(folder.c_str(), FILE_ADD_FILE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return opened.valid() ? std::error_code() : LastWindowsError();
}

// Waits for a commit in progress, then lets the event end the program as
// it would have; the lock stays held, so that no other commit starts.
BOOL WINAPI WaitForCommit(DWORD) {
  UnmarkedStagingLock().lock();
  return FALSE;
}

OutputCheck WindowsFileSystem::CheckOutput(const std::filesystem::path& target) {
  OutputCheck check;
  try {
    const OutputPlace place = PlaceOf(target);
    check.replaces_a_file = place.replaced_attributes.has_value();
    if (const std::error_code refusal = FolderRefusal(place.folder)) {
      check.refusal = FailureReason(FileStep::CreateOutput, refusal);
    }
  } catch (const EditError& error) {
    check.refusal = error.reason();
  }
  return check;
}

}  // namespace

FileSystem& DefaultFileSystem() {
  static WindowsFileSystem files;
  return files;
}

// Every staging file on Windows has a name.
FileSystem& NamedStagingFileSystem() { return DefaultFileSystem(); }

// Windows gives a program's standard handles no numbers that a file could
// take, and has no file-size limit that ends a program.
void PrepareToWriteFiles() {}

void RemoveStagingFilesOnSignals() { ::SetConsoleCtrlHandler(WaitForCommit, TRUE); }

void EndAsSignal(int signal) {
  UnmarkedStagingLock().lock();
  std::_Exit(128 + signal);
}

}  // namespace brindlewick
