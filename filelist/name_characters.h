#ifndef BRINDLEWICK_FILELIST_NAME_CHARACTERS_H_
#define BRINDLEWICK_FILELIST_NAME_CHARACTERS_H_

#include <string>

#include "engine/platform.h"

namespace brindlewick {

// A file or folder name as the platform holds it.
using NativeName = NativeTextView;

// The characters of a file or folder name, one code point each. A POSIX
// name is bytes: when they are valid UTF-8 they are read as UTF-8, and
// otherwise every byte stands for its ANSI character (engine/codec.h), so
// no name is unreadable. A Windows name is its UTF-16 text.
std::u32string NameCharacters(NativeName name);

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_NAME_CHARACTERS_H_
