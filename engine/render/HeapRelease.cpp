#include "engine/render/HeapRelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapRelease::Setup() {
#if defined(__GLIBC__)
    static const bool done = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes)) == 1;
    (void)done;
#endif
}

void HeapRelease::Freed(std::size_t bytes) {
    static std::size_t pending = 0;  // main thread only, like the caches that call it
    pending += bytes;
    if (pending < kReleaseAfterBytes) return;
    pending = 0;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
