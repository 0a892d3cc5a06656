/*
 * Wraps Windows error codes as std::error_code values in one shared category named "windows". A
 * code's message is the system's own text for it, converted to UTF-8. Codes listed in kMeanings
 * also compare equal to a portable std::errc condition. Those codes compare equal because
 * default_error_condition searches the table by code. SystemError searches the same table the
 * other way, from a condition to a code, and falls back to the generic category for conditions the
 * table lacks.
 */
#include "engine/windows_error.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/codec.h"
#include "engine/failure_reason.h"

// Windows error codes as std::error_code values, and the Windows errors
// that test doubles fail with.

namespace brindlewick {
namespace {

// What each Windows error the file layers meet stands for. Where several
// codes stand for one condition, the first is the one SystemError gives.
struct CodeMeaning {
  // Stored as the unsigned value GetLastError gives; default_error_condition casts the category's
  // int back to DWORD before comparing.
  DWORD code;
  std::errc condition;
};
// Both lookups scan this table from the start, so the row order decides which code SystemError
// picks for a condition.
constexpr CodeMeaning kMeanings[] = {
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_INVALID_DRIVE, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NET_NAME, std::errc::no_such_file_or_directory},
    {ERROR_BAD_PATHNAME, std::errc::no_such_file_or_directory},
    // A name that Windows cannot hold names nothing that exists.
    {ERROR_INVALID_NAME, std::errc::no_such_file_or_directory},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_NETWORK_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_PRIVILEGE_NOT_HELD, std::errc::operation_not_permitted},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_IO_DEVICE, std::errc::io_error},
    {ERROR_READ_FAULT, std::errc::io_error},
    {ERROR_WRITE_FAULT, std::errc::io_error},
    {ERROR_CRC, std::errc::io_error},
    {ERROR_FILE_EXISTS, std::errc::file_exists},
    {ERROR_ALREADY_EXISTS, std::errc::file_exists},
    {ERROR_DIRECTORY, std::errc::not_a_directory},
    {ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_CANT_RESOLVE_FILENAME, std::errc::too_many_symbolic_link_levels},
    {ERROR_SHARING_VIOLATION, std::errc::device_or_resource_busy},
    {ERROR_LOCK_VIOLATION, std::errc::device_or_resource_busy},
    {ERROR_NOT_SAME_DEVICE, std::errc::cross_device_link},
    {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    {ERROR_OUTOFMEMORY, std::errc::not_enough_memory},
    {ERROR_INVALID_PARAMETER, std::errc::invalid_argument},
    {ERROR_NOT_SUPPORTED, std::errc::not_supported},
};

// The system's text for a code, in the user's language, without the line
// break it ends with.
std::string SystemText(DWORD code) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text itself and stores its
  // address through the buffer argument, hence the cast of &text; LocalFree releases it.
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // A length of zero means the system has no text for the code, so code 123456 would read "Windows
  // error 123456".
  if (length == 0) return "Windows error " + std::to_string(code);
  // On Windows wchar_t is 16 bits, so copying unit by unit keeps the UTF-16 text intact for
  // ToUtf8.
  std::u16string words(text, text + length);
  ::LocalFree(text);
  // System messages end in a line break, so "...denied.\r\n" becomes "...denied." with its final
  // period kept.
  while (!words.empty() &&
         (words.back() == u'\r' || words.back() == u'\n' || words.back() == u' ')) {
    words.pop_back();
  }
  return ToUtf8(words);
}

class WindowsCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }

  std::string message(int code) const override { return SystemText(static_cast<DWORD>(code)); }

  // Codes missing from kMeanings keep a condition in this category, so they compare equal only to
  // the same Windows code, never to a std::errc value.
  std::error_condition default_error_condition(int code) const noexcept override {
    const auto meaning =
        std::find_if(std::begin(kMeanings), std::end(kMeanings),
                     [code](const CodeMeaning& m) { return m.code == static_cast<DWORD>(code); });
    if (meaning == std::end(kMeanings)) return {code, *this};
    return std::make_error_condition(meaning->condition);
  }
};

// Categories compare by address, so every code must use this one function-local object for
// comparisons between codes to work.
const WindowsCategory& Category() {
  static const WindowsCategory category;
  return category;
}

}  // namespace

std::error_code WindowsError(unsigned long code) { return {static_cast<int>(code), Category()}; }

// Must run right after the failing call, because later Windows calls may overwrite the thread's
// last error.
std::error_code LastWindowsError() { return WindowsError(::GetLastError()); }

// For example, SystemError(std::errc::permission_denied) finds ERROR_ACCESS_DENIED. The result
// carries the system's message and still equals permission_denied. A condition the table lacks,
// such as timed_out, comes back as a generic-category code.
std::error_code SystemError(std::errc condition) {
  const auto meaning =
      std::find_if(std::begin(kMeanings), std::end(kMeanings),
                   [condition](const CodeMeaning& m) { return m.condition == condition; });
  if (meaning == std::end(kMeanings)) return std::make_error_code(condition);
  return WindowsError(meaning->code);
}

}  // namespace brindlewick
