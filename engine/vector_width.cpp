/*
 * Picks the widest vector width that both the build and the processor support, keeps it in an
 * atomic that the scans read, and lets tests lower it. Widths are compared by their byte counts as
 * ints.
 */
#include "engine/vector_width.h"

#include <atomic>

#include "engine/simd.h"

namespace brindlewick {
namespace {

VectorWidth WidestAvailable() {
#ifdef BRINDLEWICK_HAVE_WIDE_VECTORS
  // The 64-byte scans compare bytes and 16-bit units, which needs AVX-512BW as well as AVX-512F.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) {
    return VectorWidth::k64;
  }
  if (__builtin_cpu_supports("avx2")) return VectorWidth::k32;
#endif
#ifdef BRINDLEWICK_HAVE_SSE2
  return VectorWidth::k16;
#else
  return VectorWidth::kNone;
#endif
}

std::atomic<VectorWidth>& Active() {
  // Initialized on first use; relaxed order is enough, since only this one value is shared.
  static std::atomic<VectorWidth> active{WidestAvailable()};
  return active;
}

}  // namespace

VectorWidth ActiveVectorWidth() { return Active().load(std::memory_order_relaxed); }

VectorWidth UseVectorWidth(VectorWidth width) {
  const VectorWidth widest = WidestAvailable();
  // A request wider than the processor allows is clamped: asking for k64 on a machine with only
  // AVX2 stores and returns k32.
  const VectorWidth used = static_cast<int>(width) <= static_cast<int>(widest) ? width : widest;
  Active().store(used, std::memory_order_relaxed);
  return used;
}

std::vector<VectorWidth> AvailableVectorWidths() {
  std::vector<VectorWidth> widths;
  for (const VectorWidth width :
       {VectorWidth::kNone, VectorWidth::k16, VectorWidth::k32, VectorWidth::k64}) {
    // The list is ascending, so the result comes narrowest first.
    if (static_cast<int>(width) <= static_cast<int>(WidestAvailable())) widths.push_back(width);
  }
  return widths;
}

}  // namespace brindlewick
