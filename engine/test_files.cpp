/*
 * Test helpers for files on disk: a temporary folder that removes itself and everything in it when
 * destroyed, reading and writing a file's exact bytes, building UTF-16 little-endian file bytes
 * from a text, and a printer gtest uses to name an encoding in a failure message. Each function
 * throws std::runtime_error when the file system refuses it, except the destructor, which ignores
 * every error.
 */
#include "engine/test_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace brindlewick {

TemporaryFolder::TemporaryFolder() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable std::string
  // and not a literal.
  std::string pattern = (std::filesystem::temp_directory_path() / "brindlewick-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryFolder::NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string Utf16LittleEndianFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

void PrintTo(TextEncoding encoding, std::ostream* out) {
  // Indexed by the enumerator's value, so this order must follow the order of TextEncoding's
  // enumerators.
  constexpr const char* kNames[] = {"ANSI",         "ASCII",     "UTF-8", "UTF-8 with mark",
                                    "UTF-16 LE", "UTF-16 BE"};
  *out << kNames[static_cast<int>(encoding)];
}

}  // namespace brindlewick
