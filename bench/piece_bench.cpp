// What sharing one file among threads gains, and from what size on: mode 1
// on ANSI sources of 256 KiB to 64 MiB, edited whole by one thread and in
// pieces by two, and on 64 MiB with pieces of 128 KiB to 4 MiB. The sizes
// that EditSharing takes by default were chosen from these figures.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/source_files.h"
#include "engine/edit_workers.h"
#include "engine/line_operations.h"

namespace brindlewick {
namespace {

// The first bytes of the ANSI source, as a file of their own beside it.
const std::filesystem::path& SourceOfSize(std::uint64_t bytes) {
  static std::map<std::uint64_t, std::filesystem::path> made;
  auto [entry, added] = made.try_emplace(bytes);
  if (added) {
    const std::filesystem::path& whole = SourceFile(SourceKind::Ansi);
    entry->second = whole.parent_path() / ("first-" + std::to_string(bytes) + ".txt");
    std::ifstream in(whole, std::ios::binary);
    std::vector<char> kept(bytes);
    in.read(kept.data(), static_cast<std::streamsize>(kept.size()));
    std::ofstream(entry->second, std::ios::binary)
        .write(kept.data(), static_cast<std::streamsize>(in.gcount()));
  }
  return entry->second;
}

void EditInPiecesBenchmark(benchmark::State& state) {
  const auto bytes = static_cast<std::uint64_t>(state.range(0)) << 10;
  const auto threads = static_cast<std::size_t>(state.range(1));
  const auto piece_bytes = static_cast<std::uint64_t>(state.range(2)) << 10;
  try {
    const std::filesystem::path& source = SourceOfSize(bytes);
    const std::filesystem::path output = BenchOutputPath();
    EditWorkers workers(threads);
    const EditSharing sharing{.workers = &workers, .least_bytes = 0, .piece_bytes = piece_bytes};
    for (auto _ : state) {
      state.PauseTiming();
      std::filesystem::remove(output);
      state.ResumeTiming();
      EditFile(source, {LineEditMode::EndOfLine, u";"}, output, DefaultFileSystem(), sharing);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Arguments: KiB of source, threads, KiB a piece.
[[maybe_unused]] const bool registered = [] {
  benchmark::internal::Benchmark* by_size =
      benchmark::RegisterBenchmark("EditInPieces/by size", EditInPiecesBenchmark);
  for (const std::int64_t kib : {256, 1024, 2048, 4096, 8192, 16384, 65536}) {
    for (const std::int64_t threads : {1, 2}) by_size->Args({kib, threads, 512});
  }
  benchmark::internal::Benchmark* by_piece =
      benchmark::RegisterBenchmark("EditInPieces/by piece", EditInPiecesBenchmark);
  for (const std::int64_t piece_kib : {128, 256, 512, 1024, 4096})
    by_piece->Args({65536, 2, piece_kib});
  for (benchmark::internal::Benchmark* benchmark : {by_size, by_piece}) {
    benchmark->ArgNames({"KiB", "threads", "piece KiB"})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace brindlewick
