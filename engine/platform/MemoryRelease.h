#pragma once

namespace engine {

// What the game gives back once the pictures of a scene, or of a page with pictures of its own, are gone.
namespace MemoryRelease {

// Big picture buffers come and go in megabytes. By default the C library raises the size it hands out in
// whole pages each time such a buffer is freed, and later ones then come from the heap and stay with the
// process after whatever used them is gone; a fixed threshold returns them. Once, at start.
void keepBigBuffersReturnable();

// Forgets the pictures nobody holds any more (and the GPU their textures) and the label pages left empty.
void releaseUnusedPictures();

// Hands back to the system the heap pages freed since, which the C library otherwise keeps until asked:
// for after many small buffers were freed together in the middle of the heap.
void returnFreedHeapPages();

}  // namespace MemoryRelease
}  // namespace engine
