/*
 * Returns freed memory to the system and drops unheld pictures and empty label pages; unless the C
 * library is glibc, keepBigBuffersReturnable() and returnFreedHeapPages() compile to empty
 * functions.
 */
#include "engine/platform/MemoryRelease.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace engine::MemoryRelease {

void keepBigBuffersReturnable() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void releaseUnusedPictures() {
    TextureCache::shared().removeUnused();
    TextureAtlas::labels().releaseEmptyPages();
}

void returnFreedHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::MemoryRelease
