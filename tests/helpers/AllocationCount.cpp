// Replaces the global allocation functions with counting ones for the whole
// test program. Memory still comes from malloc, so sanitizers keep working.
// Each thread counts its own: a frame runs on the thread that measures it,
// while the writer's thread may allocate at any time.

#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

void* allocate(std::size_t size) {
    allocations += 1;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

std::size_t allocationCount() { return allocations; }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

// The standard library takes some temporary buffers (std::stable_sort's, for
// one) through the nothrow forms. They are replaced as well: left to the
// sanitizer's own allocator they would go uncounted, and their memory would
// come back through the counting `operator delete` above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations += 1;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
