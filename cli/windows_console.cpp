#include <windows.h>
// After windows.h, which shellapi.h needs first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "cli/console.h"
#include "engine/codec.h"

// The standard streams of a Windows program, in binary mode. A console is
// written in UTF-16 (WriteConsoleW), so that what the program writes in
// UTF-8 shows whatever the console's code page; a redirected stream gets
// the UTF-8 bytes themselves.

namespace brindlewick {
namespace {

// How many of the last bytes begin a UTF-8 sequence that the text cuts
// short; 0 when it ends with a whole character.
std::size_t UnfinishedSequence(std::string_view bytes) {
  const std::size_t look_back = std::min<std::size_t>(3, bytes.size());
  for (std::size_t back = 1; back <= look_back; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// Writes the UTF-8 text it is given to a console, whole characters at a
// time, when the stream is flushed; malformed bytes show as U+FFFD.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof()))
      return traits_type::not_eof(character);
    pending_.push_back(traits_type::to_char_type(character));
    return character;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
  }

  int sync() override {
    const std::size_t whole = pending_.size() - UnfinishedSequence(pending_);
    if (whole == 0) return 0;
    const int length = static_cast<int>(whole);
    std::wstring wide(static_cast<std::size_t>(
                          ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), length, nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), length, wide.data(),
                          static_cast<int>(wide.size()));
    pending_.erase(0, whole);
    DWORD written = 0;
    return ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                           nullptr)
               ? 0
               : -1;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

void WriteToConsole(std::ostream& stream, DWORD standard_handle) {
  const HANDLE handle = ::GetStdHandle(standard_handle);
  if (!IsConsole(handle)) return;
  // Never destroyed: the stream is flushed at the program's very end.
  stream.rdbuf(new ConsoleBuffer(handle));
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (arguments == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> utf8;
  for (int i = 0; i < count; ++i) {
    const std::wstring_view argument = arguments[i];
    utf8.push_back(ToUtf8(std::u16string(argument.begin(), argument.end())));
  }
  ::LocalFree(arguments);
  return utf8;
}

void PrepareStandardStreams() {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  WriteToConsole(std::cout, STD_OUTPUT_HANDLE);
  WriteToConsole(std::cerr, STD_ERROR_HANDLE);
}

std::error_code StandardOutputError() {
  // The C runtime under the stream leaves its reason in errno, if anywhere.
  return errno != 0 ? std::error_code(errno, std::generic_category())
                    : std::make_error_code(std::errc::io_error);
}

bool ErrorStreamIsTerminal() {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(error, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace brindlewick
