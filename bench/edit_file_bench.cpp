// Throughput of the whole-file routine: a generated source in the page
// cache, edited into an output beside it, for every mode and source kind.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/bench_requests.h"
#include "bench/source_files.h"
#include "engine/line_operations.h"

namespace brindlewick {
namespace {

void EditFileBenchmark(benchmark::State& state, SourceKind kind, const EditRequest& request) {
  try {
    const std::filesystem::path& source = SourceFile(kind);
    const std::filesystem::path output = BenchOutputPath();
    for (auto _ : state) {
      // Each edit makes a new file, as into an emptied output folder: ext4
      // starts writing a file to disk at once when it is moved over an
      // existing one, and that would be timed too.
      state.PauseTiming();
      std::filesystem::remove(output);
      state.ResumeTiming();
      EditFile(source, request, output, DefaultFileSystem());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(source)));
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

[[maybe_unused]] const bool registered = [] {
  for (SourceKind kind : kSourceKinds) {
    for (const BenchRequest& mode : BenchRequests()) {
      const std::string name = std::string("EditFile/") + SourceKindName(kind) + "/" + mode.name;
      benchmark::RegisterBenchmark(name.c_str(), EditFileBenchmark, kind, mode.request)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace brindlewick
