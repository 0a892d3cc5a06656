#ifndef BRINDLEWICK_ENGINE_TEXT_FILE_H_
#define BRINDLEWICK_ENGINE_TEXT_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/file_system.h"
#include "engine/text_encoding.h"

namespace brindlewick {

struct TextFileContent {
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
};

// The whole text of a file, its encoding told by EncodingRule::Auto. A
// byte of a UTF-8 file that begins no valid character reads as U+FFFD.
// Throws EditError when the file does not exist, is no regular file,
// cannot be read, or is UTF-16 with an odd byte count.
TextFileContent ReadTextFile(const std::filesystem::path& path, FileSystem& files);

// Writes text followed by CR LF to path, replacing any file there only once
// the whole output is written, in OutputEncodingOf(source_encoding): when
// the text came from a UTF-16 source and holds a character that ANSI
// cannot, it is written as UTF-16 little-endian with a byte-order mark, so
// that nothing is lost. Throws EditError on failure, among them a text that
// the output's encoding cannot hold, leaving path as it was.
void WriteTextFile(const std::filesystem::path& path, std::u16string_view text,
                   TextEncoding source_encoding, FileSystem& files);

// True when the file system can tell the path's last-modified time (files
// and folders alike). Never throws.
bool FileExists(const std::filesystem::path& path) noexcept;

// True when the path names a folder. Never throws.
bool IsFolder(const std::filesystem::path& path) noexcept;

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TEXT_FILE_H_
