/*
 * Writes each kind of benchmark source into one temporary folder the first time it is asked for,
 * then hands out its path. SourceBytes builds a kind's bytes from generated lines,
 * GeneratedSources keeps the path of each kind already written so that a file is written at most
 * once, and Sources holds that cache as a function-local static, so the folder lasts until the
 * program ends. BenchOutputPath names a file in that same folder.
 */
#include "bench/source_files.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/generated_text.h"
#include "engine/codec.h"
#include "engine/testing/test_files.h"

namespace brindlewick {

namespace {

std::string SourceBytes(SourceKind kind) {
  // Two bytes of the budget are kept for the byte-order mark and the rest is halved because each
  // UTF-16 unit takes two bytes: a budget of 100 gives 49 units.
  constexpr std::size_t kUtf16Length = (kBenchTextBytes - 2) / 2;
  switch (kind) {
    case SourceKind::Ansi:
      return EncodeAnsi(GenerateLines(kBenchTextBytes, kLatinAlphabet));
    case SourceKind::Utf8:
      return ToUtf8(GenerateLines(kBenchTextBytes, kLatinAlphabet));
    case SourceKind::Utf8Greek:
      return ToUtf8(GenerateLines(kBenchTextBytes / 2, kGreekTextAlphabet));
    case SourceKind::Utf16:
      return Utf16LittleEndianFile(GenerateLines(kUtf16Length, kLatinAlphabet));
    case SourceKind::Utf16Greek:
      return Utf16LittleEndianFile(GenerateLines(kUtf16Length, kGreekAlphabet));
  }
  throw std::invalid_argument("unknown source kind");
}

// The sources written so far, in a temporary folder that goes when the
// program ends.
class GeneratedSources {
 public:
  const std::filesystem::path& folder() const { return folder_.path(); }

  const std::filesystem::path& Source(SourceKind kind) {
    if (auto found = sources_.find(kind); found != sources_.end()) return found->second;
    std::filesystem::path source = folder_ / (std::string(SourceKindName(kind)) + ".txt");
    WriteBytes(source, SourceBytes(kind));
    // std::map nodes do not move, so the returned reference stays valid as other kinds are added
    // later.
    return sources_.emplace(kind, std::move(source)).first->second;
  }

 private:
  TemporaryFolder folder_;
  std::map<SourceKind, std::filesystem::path> sources_;
};

GeneratedSources& Sources() {
  static GeneratedSources sources;
  return sources;
}

}  // namespace

const char* SourceKindName(SourceKind kind) {
  switch (kind) {
    case SourceKind::Ansi:
      return "ansi";
    case SourceKind::Utf8:
      return "utf8";
    case SourceKind::Utf8Greek:
      return "utf8-greek";
    case SourceKind::Utf16:
      return "utf16";
    case SourceKind::Utf16Greek:
      return "utf16-greek";
  }
  return "unknown";
}

const std::filesystem::path& SourceFile(SourceKind kind) { return Sources().Source(kind); }

std::filesystem::path BenchOutputPath() { return Sources().folder() / "output.txt"; }

}  // namespace brindlewick
