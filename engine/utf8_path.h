#ifndef BRINDLEWICK_ENGINE_UTF8_PATH_H_
#define BRINDLEWICK_ENGINE_UTF8_PATH_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace brindlewick {

// A path's text in UTF-8, for messages and command lines, the same on
// every platform. On POSIX a path is bytes, which pass unchanged. On
// Windows its UTF-16 text is converted, so that no character is lost to
// the ANSI code page; a lone surrogate becomes U+FFFD.
std::string Utf8OfPath(const std::filesystem::path& path);

// The path a UTF-8 text names: on POSIX its bytes, on Windows its
// characters (a text that is no valid UTF-8 is read as ANSI there).
std::filesystem::path PathOfUtf8(std::string_view text);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_UTF8_PATH_H_
