/*
 * Puts wrappers around SDL's memory functions that add one to a shared atomic counter, then pass
 * the call on to the functions SDL had before.
 */
#include "SdlAllocationCount.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>

namespace {

// Constant-initialised, so ready for a call from another file's static
// initialisation.
std::atomic<std::uint64_t> sdlAllocations{0};
// Must be filled before SDL calls a wrapper, which calls through them unchecked.
SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* countedMalloc(std::size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return sdlMalloc(size);
}
void* countedCalloc(std::size_t count, std::size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return sdlCalloc(count, size);
}
// Counts as one allocation even when it resizes an existing block.
void* countedRealloc(void* memory, std::size_t size) {
    sdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return sdlRealloc(memory, size);
}
void countedFree(void* memory) { sdlFree(memory); }

}  // namespace

bool countSdlAllocations() {
    // Call this once: a second call would save the wrappers themselves, which would then call
    // themselves without end.
    SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    return SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree) == 0;
}

std::uint64_t sdlAllocationsSoFar() { return sdlAllocations.load(std::memory_order_relaxed); }
