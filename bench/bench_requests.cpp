#include "bench/bench_requests.h"

#include <array>

namespace brindlewick {

std::span<const BenchRequest> BenchRequests() {
  static const std::array<BenchRequest, 6> requests{{
      {"EndOfLine", {LineEditMode::EndOfLine, u";", 0, u""}},
      {"BeginningOfLine", {LineEditMode::BeginningOfLine, u";", 0, u""}},
      {"AtPosition", {LineEditMode::AtPosition, u";", 10, u""}},
      {"AfterCharacters", {LineEditMode::AfterCharacters, u";", 0, u","}},
      {"BeforeCharacters", {LineEditMode::BeforeCharacters, u";", 0, u","}},
      // A text that is not ASCII: a source that is not UTF-16 is then read
      // through to tell its encoding.
      {"EndOfLineUnicode", {LineEditMode::EndOfLine, u"\u00b7", 0, u""}},
  }};
  return requests;
}

}  // namespace brindlewick
