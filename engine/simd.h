#ifndef BRINDLEWICK_ENGINE_SIMD_H_
#define BRINDLEWICK_ENGINE_SIMD_H_

// The 16-byte vector instructions that every x86-64 processor has. Code
// that uses them keeps a plain fallback for other processors.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRINDLEWICK_HAVE_SSE2 1
#endif

// The 32- and 64-byte ones (AVX2, AVX-512 with its byte and word
// instructions) that newer x86-64 processors have, for functions compiled
// for them alone (BRINDLEWICK_FOR_AVX2, BRINDLEWICK_FOR_AVX512), which run
// only where ActiveVectorWidth (vector_width.h) says the processor has
// them. GCC and clang compile them whatever the build's own target.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRINDLEWICK_HAVE_WIDE_VECTORS 1
#define BRINDLEWICK_FOR_AVX2 [[gnu::target("avx2")]]
#define BRINDLEWICK_FOR_AVX512 [[gnu::target("avx512f,avx512bw")]]
#endif

#endif  // BRINDLEWICK_ENGINE_SIMD_H_
