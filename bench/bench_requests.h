#ifndef BRINDLEWICK_BENCH_BENCH_REQUESTS_H_
#define BRINDLEWICK_BENCH_BENCH_REQUESTS_H_

#include <span>

#include "engine/edit_request.h"

namespace brindlewick {

struct BenchRequest {
  const char* name;  // the mode's name, for benchmark names
  EditRequest request;
};

// One request per mode, in mode order: the text ";", position 10, and the
// characters "," for the two searching modes; then mode 1 with the text
// "·", which ANSI holds but ASCII does not.
std::span<const BenchRequest> BenchRequests();

}  // namespace brindlewick

#endif  // BRINDLEWICK_BENCH_BENCH_REQUESTS_H_
