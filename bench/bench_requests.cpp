#include "bench/bench_requests.h"

#include <array>

namespace brindlewick {

std::span<const BenchRequest> BenchRequests() {
  static const std::array<BenchRequest, 5> requests{{
      {"EndOfLine", {LineEditMode::EndOfLine, u";", 0, u""}},
      {"BeginningOfLine", {LineEditMode::BeginningOfLine, u";", 0, u""}},
      {"AtPosition", {LineEditMode::AtPosition, u";", 10, u""}},
      {"AfterCharacters", {LineEditMode::AfterCharacters, u";", 0, u","}},
      {"BeforeCharacters", {LineEditMode::BeforeCharacters, u";", 0, u","}},
  }};
  return requests;
}

}  // namespace brindlewick
