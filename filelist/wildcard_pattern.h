#ifndef BRINDLEWICK_FILELIST_WILDCARD_PATTERN_H_
#define BRINDLEWICK_FILELIST_WILDCARD_PATTERN_H_

#include <filesystem>
#include <string>

#include "filelist/name_characters.h"

namespace brindlewick {

// A file name pattern as Windows matches it when listing a folder: "*"
// stands for any run of characters, "?" for exactly one, and letters match
// without regard to case (ASCII and Latin-1 letters). A pattern that ends
// in ".*" also matches names without that dot, so "*.*" matches every name
// and "a.*" matches "a". Characters are those of NameCharacters.
class WildcardPattern {
 public:
  explicit WildcardPattern(const std::filesystem::path& pattern);

  bool Matches(NativeName name) const;

 private:
  std::u32string pattern_;
  bool matches_every_name_;
};

}  // namespace brindlewick

#endif  // BRINDLEWICK_FILELIST_WILDCARD_PATTERN_H_
