#ifndef BRINDLEWICK_ENGINE_TEXT_FILE_H_
#define BRINDLEWICK_ENGINE_TEXT_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/file_system.h"

namespace brindlewick {

// How a source file holds its text. A file that starts with the bytes FF FE
// is UTF-16 little-endian, one that starts with FE FF is UTF-16 big-endian;
// any other file, the empty one included, is ANSI (see codec.h). The
// byte-order mark is not part of the text.
enum class TextEncoding { Ansi, Utf16LittleEndian, Utf16BigEndian };

struct TextFileContent {
  std::u16string text;
  TextEncoding encoding = TextEncoding::Ansi;
};

// The whole text of a file. Throws EditError when the file does not exist,
// is no regular file, cannot be read, or is UTF-16 with an odd byte count.
TextFileContent ReadTextFile(const std::filesystem::path& path,
                             FileSystem& files = DefaultFileSystem());

// Writes text followed by CR LF to path, replacing any file there only once
// the whole output is written. The output is ANSI; but when the text came
// from a UTF-16 source and holds a character that ANSI cannot, it is
// written as UTF-16 little-endian with a byte-order mark instead, so that
// nothing is lost. Throws EditError on failure, leaving path as it was.
void WriteTextFile(const std::filesystem::path& path, std::u16string_view text,
                   TextEncoding source_encoding = TextEncoding::Ansi,
                   FileSystem& files = DefaultFileSystem());

// True when the file system can tell the path's last-modified time (files
// and folders alike). Never throws.
bool FileExists(const std::filesystem::path& path) noexcept;

// True when the path names a folder. Never throws.
bool IsFolder(const std::filesystem::path& path) noexcept;

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TEXT_FILE_H_
