#ifndef BRINDLEWICK_ENGINE_SIMD_H_
#define BRINDLEWICK_ENGINE_SIMD_H_

// The 16-byte vector instructions that every x86-64 processor has. Code
// that uses them keeps a plain fallback for other processors.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRINDLEWICK_HAVE_SSE2 1
#endif

#endif  // BRINDLEWICK_ENGINE_SIMD_H_
