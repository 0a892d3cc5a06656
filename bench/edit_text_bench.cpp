// Throughput of the edit step alone, on a generated text in memory, for
// every mode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_requests.h"
#include "bench/generated_text.h"
#include "engine/line_edit.h"

namespace brindlewick {
namespace {

// Built on first use and shared by every mode, so generation happens once and each benchmark edits
// the same text.
const std::u16string& Content() {
  static const std::u16string content =
      GenerateLines(kBenchTextBytes / sizeof(char16_t), kLatinAlphabet);
  return content;
}

void EditTextBenchmark(benchmark::State& state, const EditRequest& request) {
  const std::u16string& content = Content();
  for (auto _ : state) {
    std::u16string edited = EditText(content, request);
    // Keeps the edited copy from being optimised away, so the edit itself is timed.
    benchmark::DoNotOptimize(edited.data());
  }
  // Counted as UTF-16 bytes, the size of the text in memory.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(content.size() * sizeof(char16_t)));
}

// Runs during static initialisation, registering one EditText benchmark per request.
[[maybe_unused]] const bool registered = [] {
  for (const BenchRequest& mode : BenchRequests()) {
    const std::string name = std::string("EditText/") + mode.name;
    benchmark::RegisterBenchmark(name.c_str(), EditTextBenchmark, mode.request)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace brindlewick
