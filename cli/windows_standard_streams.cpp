/*
 * Gives the edit engine Windows handles for standard input, standard output and scratch files,
 * moving bytes unchanged. StandardInput reads straight from the process's input handle, and
 * OpenStandardOutput wraps the output handle's WriteAll in a StandardOutput. CreateScratchFile
 * opens a hidden file that is deleted when closed and passes its handle to WindowsScratchFile,
 * which appends at the end, reads at any offset and truncates. Failures become an EditError that
 * names the stream or the folder and carries the last Windows error.
 */
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/standard_output.h"
#include "cli/standard_streams.h"
#include "engine/edit_error.h"
#include "engine/failure_reason.h"
#include "engine/windows_error.h"

// The standard streams and scratch files of a Windows machine, read and
// written as handles, byte for byte.

namespace brindlewick {
namespace {

constexpr char kStandardInput[] = "standard input";
constexpr char kStandardOutput[] = "standard output";

// The most that one ReadFile or WriteFile call is asked to move.
constexpr DWORD kLargestTransfer = DWORD{1} << 30;

// Capping at kLargestTransfer keeps the cast to DWORD from wrapping for sizes above 32 bits; a 3
// GiB span moves 1 GiB per call.
DWORD TransferSize(std::size_t bytes) {
  return static_cast<DWORD>(std::min<std::size_t>(bytes, kLargestTransfer));
}

std::string Reason(const char* what, std::error_code error) {
  return std::string(what) + ": " + error.message();
}

// Writes all of bytes to handle; false, the last error set, when that fails.
bool WriteAll(HANDLE handle, std::span<const char> bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), TransferSize(bytes.size()), &written, nullptr)) {
      return false;
    }
    // WriteFile may write less than it was asked, and the size is capped, so the loop sends what
    // is left.
    bytes = bytes.subspan(written);
  }
  return true;
}

class StandardInput : public InputFile {
 public:
  // Always 0, however much input is waiting.
  std::uint64_t Size() const override { return 0; }
  std::filesystem::perms Permissions() const override { return kPlainFilePermissions; }

  // Each call makes one ReadFile, which may return fewer bytes than the buffer holds; 0 means the
  // input has ended.
  std::size_t Read(std::span<char> buffer) override {
    DWORD got = 0;
    if (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer.data(), TransferSize(buffer.size()),
                   &got, nullptr)) {
      return got;
    }
    // A pipe whose writer is gone has ended.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    // Any other failure throws, naming standard input and the read step.
    throw EditError(kStandardInput, FailureReason(FileStep::ReadSource, LastWindowsError()));
  }

  void Rewind() override { throw EditError(kStandardInput, "it can be read only once"); }
};

// Takes ownership of file, open for reading and writing on a file that
// Windows removes when it is closed.
class WindowsScratchFile : public ScratchFile {
 public:
  WindowsScratchFile(std::filesystem::path folder, HANDLE file)
      : folder_(std::move(folder)), file_(file) {}
  ~WindowsScratchFile() override { ::CloseHandle(file_); }
  WindowsScratchFile(const WindowsScratchFile&) = delete;
  WindowsScratchFile& operator=(const WindowsScratchFile&) = delete;

  // Moving to the end before every write means an append always follows the earlier bytes, even
  // after Clear has moved the pointer to the start.
  void Append(std::span<const char> bytes) override {
    if (!::SetFilePointerEx(file_, LARGE_INTEGER{}, nullptr, FILE_END) || !WriteAll(file_, bytes)) {
      Fail("writing a temporary file there failed");
    }
  }

  // The offset is split into 32-bit halves for OVERLAPPED: 5 GiB (0x140000000) gives OffsetHigh 1
  // and Offset 0x40000000.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (::ReadFile(file_, buffer.data(), TransferSize(buffer.size()), &got, &at)) return got;
    // A read at or past the end answers 0 and does not fail.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    Fail("reading a temporary file there failed");
  }

  // The file is truncated to zero bytes at the start, and its handle stays open, so the file
  // itself remains.
  void Clear() override {
    if (!::SetFilePointerEx(file_, LARGE_INTEGER{}, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(file_)) {
      Fail("writing a temporary file there failed");
    }
  }

 private:
  // The error names the folder, not the file, and adds the last Windows error's message.
  [[noreturn]] void Fail(const char* what) const {
    throw EditError(folder_, Reason(what, LastWindowsError()));
  }

  std::filesystem::path folder_;
  HANDLE file_;
};

}  // namespace

std::unique_ptr<InputFile> OpenStandardInput() { return std::make_unique<StandardInput>(); }

// Every write looks up the output handle again, and a failed write throws with the write step.
std::unique_ptr<OutputFile> OpenStandardOutput() {
  return std::make_unique<StandardOutput>([](std::span<const char> bytes) {
    if (!WriteAll(::GetStdHandle(STD_OUTPUT_HANDLE), bytes)) {
      throw EditError(kStandardOutput, FailureReason(FileStep::WriteOutput, LastWindowsError()));
    }
  });
}

// The answer is true only for two disk handles with the same volume serial number and file index,
// which means one file opened twice; if any query fails, the answer is false.
bool StandardInputIsOutput() {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION read{};
  BY_HANDLE_FILE_INFORMATION written{};
  return ::GetFileType(input) == FILE_TYPE_DISK && ::GetFileType(output) == FILE_TYPE_DISK &&
         ::GetFileInformationByHandle(input, &read) &&
         ::GetFileInformationByHandle(output, &written) &&
         read.dwVolumeSerialNumber == written.dwVolumeSerialNumber &&
         read.nFileIndexHigh == written.nFileIndexHigh &&
         read.nFileIndexLow == written.nFileIndexLow;
}

std::unique_ptr<ScratchFile> CreateScratchFile() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  // Names combine the process id, tick count and attempt number, so a name clash
  // (ERROR_FILE_EXISTS under CREATE_NEW) just moves on to the next attempt; any other error
  // throws.
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path path =
        folder / (".brindlewick-" + std::to_string(::GetCurrentProcessId()) + "-" +
                  std::to_string(::GetTickCount64()) + "-" + std::to_string(attempt));
    // Share mode 0 keeps other openers out, and FILE_FLAG_DELETE_ON_CLOSE removes the file when
    // the handle is closed.
    const HANDLE file = ::CreateFileW(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) return std::make_unique<WindowsScratchFile>(folder, file);
    if (::GetLastError() != ERROR_FILE_EXISTS) {
      throw EditError(folder,
                      Reason("a temporary file cannot be created there", LastWindowsError()));
    }
  }
}

}  // namespace brindlewick
