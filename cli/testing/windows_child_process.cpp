#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "cli/testing/child_process.h"
#include "engine/codec.h"
#include "engine/windows_error.h"

// Child processes of the tests on Windows: started by CreateProcessW with a
// command line that CommandLineToArgvW splits back into the arguments given.

namespace brindlewick {
namespace {

std::wstring Wide(std::string_view utf8) {
  const std::optional<std::u16string> text = FromUtf8(utf8);
  const std::u16string wide = text ? *text : DecodeAnsi(utf8);
  return std::wstring(wide.begin(), wide.end());
}

// An argument quoted so that the command-line splitter gives it back
// unchanged: backslashes count only before a quote.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t character : argument) {
    if (character == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted.push_back(character);
    backslashes = 0;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L'"';
}

HANDLE HandleOf(std::FILE* file) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))); }

// A file in the temporary folder that is removed when closed, open for
// reading and writing; its handle is inherited by the processes started
// from here.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> TemporaryFile() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("brindlewick-output-" + std::to_string(generator()));
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(path.c_str(), L"w+bD"),
                                                       &std::fclose);
  if (!file) throw std::system_error(errno, std::generic_category(), "temporary file");
  ::SetHandleInformation(HandleOf(file.get()), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return file;
}

// This process's environment with the extra variables in front, as the
// block of NUL-terminated texts that CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra_environment) {
  std::wstring block;
  for (const std::string& variable : extra_environment) block += Wide(variable) + L'\0';
  wchar_t* inherited = ::GetEnvironmentStringsW();
  for (const wchar_t* variable = inherited; *variable != L'\0';
       variable += std::wcslen(variable) + 1) {
    block += std::wstring(variable) + L'\0';
  }
  ::FreeEnvironmentStringsW(inherited);
  return block + L'\0';
}

}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& extra_environment)
    : out_(TemporaryFile()), err_(TemporaryFile()) {
  std::wstring command_line = Quoted(program.native());
  for (const std::string& argument : arguments) command_line += L' ' + Quoted(Wide(argument));
  std::wstring environment = EnvironmentBlock(extra_environment);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = HandleOf(out_.get());
  startup.hStdError = HandleOf(err_.get());
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &started)) {
    throw std::system_error(LastWindowsError(), "CreateProcessW");
  }
  ::CloseHandle(started.hThread);
  process_ = started.hProcess;
  pid_ = static_cast<pid_t>(started.dwProcessId);
}

RunningProgram::~RunningProgram() {
  if (process_ == nullptr) return;
  Kill();
  ::WaitForSingleObject(process_, INFINITE);
  ::CloseHandle(process_);
}

void RunningProgram::Kill() { ::TerminateProcess(process_, 1); }

ProgramOutcome RunningProgram::Wait() {
  ::WaitForSingleObject(process_, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process_, &status);
  ::CloseHandle(std::exchange(process_, nullptr));
  pid_ = -1;
  return Outcome(static_cast<int>(status), 0);
}

// Windows has no user that file permissions do not bind.
ProgramOutcome RunProgramBoundByPermissions(const std::filesystem::path& program,
                                            const std::vector<std::string>& arguments) {
  return RunProgram(program, arguments);
}

}  // namespace brindlewick
