#ifndef BRINDLEWICK_FILELIST_INVALID_CHARS_H_
#define BRINDLEWICK_FILELIST_INVALID_CHARS_H_

#include <filesystem>

namespace brindlewick {

// True when a folder name holds a character that the folder walk does not
// enter: one whose ANSI code (Windows-1252, engine/codec.h) is below 32,
// from 127 to 159, or 63 ("?"). A character that the code page cannot hold
// counts as "?", so "日本" and "€" (code 128) are invalid, "é" (233) is
// not. The characters are those of NameCharacters. The empty name is valid.
bool HasInvalidChars(const std::filesystem::path& name);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_INVALID_CHARS_H_
