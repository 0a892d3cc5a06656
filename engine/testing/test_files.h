#ifndef BRINDLEWICK_ENGINE_TESTING_TEST_FILES_H_
#define BRINDLEWICK_ENGINE_TESTING_TEST_FILES_H_

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_encoding.h"

namespace brindlewick {

// For tests and benchmarks: a fresh folder, removed with everything in it
// at the end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> Names() const { return NamesIn(path_); }
  // The same for any folder.
  static std::vector<std::string> NamesIn(const std::filesystem::path& folder);

 private:
  std::filesystem::path path_;
};

// A file's exact bytes, and writing them.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The UTF-16 little-endian bytes of a text, with a byte-order mark.
std::string Utf16LittleEndianFile(std::u16string_view text);

// The text with each "/" replaced by the platform's separator ("\\" on
// Windows), for paths and messages written with "/" in a test.
std::string NativeSeparators(std::string text);

// Replaces each from in text by to, from left to right; what was put in is
// not searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// An encoding's name in test messages.
void PrintTo(TextEncoding encoding, std::ostream* out);

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_TESTING_TEST_FILES_H_
