#pragma once
// The bounds check of `std::vector::at`, for loops that check an index once
// and then walk the data directly.

#include <cstddef>
#include <stdexcept>

/// Throws std::out_of_range, as `at` does for an index past the end.
[[noreturn, gnu::cold, gnu::noinline]] inline void throwIndexOutOfRange() {
    throw std::out_of_range("index outside the grid");
}

/// Throws std::out_of_range unless `index` is below `size`. A negative int
/// converted to std::size_t is past any size, as with `at`.
inline void checkIndex(std::size_t index, std::size_t size) {
    if (index >= size) throwIndexOutOfRange();
}
