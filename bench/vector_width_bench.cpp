// Throughput of the edit of ANSI text in memory at each vector width of
// the scans, the output thrown away: what the wider scans gain, apart from
// reading and writing files.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>

#include "bench/bench_requests.h"
#include "bench/generated_text.h"
#include "engine/codec.h"
#include "engine/line_transducer.h"
#include "engine/output_sinks.h"
#include "engine/unit_edit.h"
#include "engine/vector_width.h"

namespace brindlewick {
namespace {

const std::string& Content() {
  static const std::string content = EncodeAnsi(GenerateLines(kBenchTextBytes, kLatinAlphabet));
  return content;
}

void EditBytesBenchmark(benchmark::State& state, VectorWidth width, const EditRequest& request) {
  if (UseVectorWidth(width) != width) {
    state.SkipWithError("this processor has no such width");
    return;
  }
  const std::string& content = Content();
  const UnitEdit<char> edit = NarrowUnitEdit(request, TextEncoding::Ansi);
  ByteWriter writer([](std::span<const char>) {});
  for (auto _ : state) {
    LineTransducer<char, ByteWriter> transducer(edit, writer);
    transducer.Feed(content.data(), content.size(), true);
    writer.Flush();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}

[[maybe_unused]] const bool registered = [] {
  for (const VectorWidth width :
       {VectorWidth::kNone, VectorWidth::k16, VectorWidth::k32, VectorWidth::k64}) {
    for (const BenchRequest& mode : BenchRequests()) {
      const std::string name =
          "EditBytes/width " + std::to_string(static_cast<int>(width)) + "/" + mode.name;
      benchmark::RegisterBenchmark(name.c_str(), EditBytesBenchmark, width, mode.request)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace brindlewick
