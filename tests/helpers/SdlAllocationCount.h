#pragma once
// Counts the heap allocations SDL and its libraries make inside themselves
// (SDL_malloc, SDL_calloc, SDL_realloc), apart from operator new, by routing
// SDL's memory functions through counting ones.

#include <cstdint>

/// Routes SDL's memory functions through the counting ones; must run before
/// SDL allocates anything. Returns whether SDL took them.
bool countSdlAllocations();

/// SDL's allocations since countSdlAllocations().
std::uint64_t sdlAllocationsSoFar();
