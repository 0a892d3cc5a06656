#ifndef BRINDLEWICK_ENGINE_NO_INLINE_H_
#define BRINDLEWICK_ENGINE_NO_INLINE_H_

// BRINDLEWICK_NO_INLINE before a function keeps its code out of its
// callers', in the words of each compiler we build with.
#if defined(_MSC_VER) && !defined(__clang__)
#define BRINDLEWICK_NO_INLINE __declspec(noinline)
#else
#define BRINDLEWICK_NO_INLINE [[gnu::noinline]]
#endif

#endif  // BRINDLEWICK_ENGINE_NO_INLINE_H_
