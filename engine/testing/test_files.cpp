/*
 * Test and benchmark helpers: a temporary folder under a random name that removes itself and its
 * contents on destruction, and reading and writing a file's exact bytes. It also builds UTF-16
 * little-endian file bytes, replaces separators and substrings in expected texts, and gives gtest
 * a printer for encodings. Path names in results and messages are turned into UTF-8 by Utf8OfPath.
 */
#include "engine/testing/test_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/utf8_path.h"

namespace brindlewick {

TemporaryFolder::TemporaryFolder() {
  // Seeded once per thread, so folders made on different threads draw names from separate
  // generators.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    // The mask keeps 48 bits, exactly the twelve hex digits the format pads to, and the whole name
    // fits in the buffer.
    std::snprintf(name, sizeof name, "brindlewick-test-%012llx",
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFF));
    // Made by this call alone, so no one else's folder.
    if (std::filesystem::create_directory(temporary / name)) {
      path_ = temporary / name;
      return;
    }
  }
  // Reached when all 100 attempted names already existed; other errors throw from create_directory
  // itself.
  throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TemporaryFolder::NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(Utf8OfPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Utf8OfPath(path));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Utf8OfPath(path));
}

std::string Utf16LittleEndianFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string NativeSeparators(std::string text) {
  std::replace(text.begin(), text.end(), '/',
               static_cast<char>(std::filesystem::path::preferred_separator));
  return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes past the inserted text. Replacing "a" by "aa" in "aa" finds 0, then 2, and
  // gives "aaaa" instead of looping forever.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void PrintTo(TextEncoding encoding, std::ostream* out) {
  constexpr const char* kNames[] = {"ANSI",      "ASCII",    "UTF-8", "UTF-8 with mark",
                                    "UTF-16 LE", "UTF-16 BE"};
  *out << kNames[static_cast<int>(encoding)];
}

}  // namespace brindlewick
