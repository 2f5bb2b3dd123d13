#pragma once
// The render caches drop pictures of megabytes. The C library keeps such freed blocks in its heap
// (after the first one it stops mapping blocks of that size on their own), so without a nudge the
// process stays at its largest size however far the caches shrink. Counted here, and given back
// to the system once enough has been freed to be worth a walk over the heap.
#include <cstddef>

namespace engine {

class HeapRelease {
public:
    // Bytes freed between give-backs.
    static constexpr std::size_t kReleaseAfterBytes = 4u << 20;
    // Blocks from this size up are mapped on their own and unmapped when freed, whatever was
    // freed before (the rasteriser's canvases and the pictures come and go at this size).
    static constexpr std::size_t kOwnMappingBytes = 1u << 20;

    // Fixes kOwnMappingBytes in the C library; once is enough, later calls do nothing.
    static void Setup();

    // `bytes` of pixels were just freed; gives the heap's free pages back when enough have been.
    static void Freed(std::size_t bytes);
};

}  // namespace engine
