#include "platform/sdl/HeapHabits.h"

#include <cstdlib>  // names the C library: __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vs {

namespace {
// A 256 x 256 texture and larger: a symbol at 1080p, a backdrop, a band of a
// screen-sized drawing. Below it, blocks come and go too often for a mapping each.
constexpr int kMappedFromBytes = 256 * 1024;
}  // namespace

void keepHeapSmall() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

}  // namespace vs
