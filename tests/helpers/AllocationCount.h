#pragma once
// Counts the test program's heap allocations, to prove that a steady frame
// allocates nothing.

#include <cstddef>

/// Number of `operator new` calls made so far by the calling thread.
std::size_t allocationCount();

/// Counts the allocations the calling thread made during its lifetime.
class AllocationCount {
public:
    /// Allocations since construction.
    std::size_t made() const { return allocationCount() - start_; }

private:
    std::size_t start_ = allocationCount();
};
