#include "bench/source_files.h"

#include <stdlib.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "bench/generated_text.h"
#include "engine/codec.h"

namespace brindlewick {

namespace {

// A byte-order mark, then the text's units low byte first.
std::string Utf16LittleEndianBytes(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * text.size());
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string SourceBytes(SourceKind kind) {
  constexpr std::size_t kUtf16Length = (kBenchTextBytes - 2) / 2;
  switch (kind) {
    case SourceKind::Ansi:
      return EncodeAnsi(GenerateLines(kBenchTextBytes, kLatinAlphabet));
    case SourceKind::Utf16:
      return Utf16LittleEndianBytes(GenerateLines(kUtf16Length, kLatinAlphabet));
    case SourceKind::Utf16Greek:
      return Utf16LittleEndianBytes(GenerateLines(kUtf16Length, kGreekAlphabet));
  }
  throw std::invalid_argument("unknown source kind");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A fresh folder under the system's temporary folder, holding the sources
// written so far; it goes when the program ends.
class GeneratedFolder {
 public:
  GeneratedFolder() {
    std::string name =
        (std::filesystem::temp_directory_path() / "brindlewick-bench.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot create " + name);
    }
    path_ = name;
  }
  ~GeneratedFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  GeneratedFolder(const GeneratedFolder&) = delete;
  GeneratedFolder& operator=(const GeneratedFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  const std::filesystem::path& Source(SourceKind kind) {
    if (auto found = sources_.find(kind); found != sources_.end()) return found->second;
    std::filesystem::path source = path_ / (std::string(SourceKindName(kind)) + ".txt");
    WriteFile(source, SourceBytes(kind));
    return sources_.emplace(kind, std::move(source)).first->second;
  }

 private:
  std::filesystem::path path_;
  std::map<SourceKind, std::filesystem::path> sources_;
};

GeneratedFolder& Folder() {
  static GeneratedFolder folder;
  return folder;
}

}  // namespace

const char* SourceKindName(SourceKind kind) {
  switch (kind) {
    case SourceKind::Ansi:
      return "ansi";
    case SourceKind::Utf16:
      return "utf16";
    case SourceKind::Utf16Greek:
      return "utf16-greek";
  }
  return "unknown";
}

const std::filesystem::path& SourceFile(SourceKind kind) { return Folder().Source(kind); }

std::filesystem::path BenchOutputPath() { return Folder().path() / "output.txt"; }

}  // namespace brindlewick
