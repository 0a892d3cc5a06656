#ifndef BRINDLEWICK_BENCH_SOURCE_FILES_H_
#define BRINDLEWICK_BENCH_SOURCE_FILES_H_

#include <array>
#include <filesystem>

namespace brindlewick {

// The generated sources the file benchmarks read, kBenchTextBytes each.
enum class SourceKind {
  Ansi,        // Latin text in ANSI
  Utf8,        // Latin text in UTF-8: ASCII but for é
  Utf8Greek,   // Greek text in UTF-8: mostly characters of two bytes
  Utf16,       // Latin text in UTF-16 little-endian with a byte-order mark;
               // its output is ANSI
  Utf16Greek,  // Latin and Greek text in UTF-16 little-endian with a
               // byte-order mark; its output stays UTF-16
};

inline constexpr std::array kSourceKinds{SourceKind::Ansi, SourceKind::Utf8, SourceKind::Utf8Greek,
                                         SourceKind::Utf16, SourceKind::Utf16Greek};

// "ansi", "utf8", "utf8-greek", "utf16" or "utf16-greek", for benchmark
// names.
const char* SourceKindName(SourceKind kind);

// The source of a kind. It is written on first use into a temporary
// folder, which is removed with everything in it when the program ends.
const std::filesystem::path& SourceFile(SourceKind kind);

// Where the file benchmarks write their output, in that same folder.
std::filesystem::path BenchOutputPath();

}  // namespace brindlewick

#endif  // BRINDLEWICK_BENCH_SOURCE_FILES_H_
