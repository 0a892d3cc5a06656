#ifndef BRINDLEWICK_ENGINE_VECTOR_WIDTH_H_
#define BRINDLEWICK_ENGINE_VECTOR_WIDTH_H_

#include <vector>

namespace brindlewick {

// How many bytes the scans of a text compare at a time: none (plain
// loops), 16 (SSE2, every x86-64 processor), 32 (AVX2) or 64 (AVX-512).
// Every width gives the same results.
enum class VectorWidth { kNone = 0, k16 = 16, k32 = 32, k64 = 64 };

// The width the scans use: the widest that this processor has and this
// build can use, unless UseVectorWidth chose another.
VectorWidth ActiveVectorWidth();

// Makes the scans use width from now on, or the widest this processor has
// when it has not that one (for tests and the fuzzer, which try each);
// answers the width now used. Not to be called while a scan runs.
VectorWidth UseVectorWidth(VectorWidth width);

// The widths this processor and this build can use, narrowest first.
std::vector<VectorWidth> AvailableVectorWidths();

}  // namespace brindlewick

#endif  // BRINDLEWICK_ENGINE_VECTOR_WIDTH_H_
