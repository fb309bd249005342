#pragma once
// The fuzzers' one way to report a broken invariant: a message on standard
// error and an abort, which libFuzzer records as a crash with its input.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

/// Aborts, naming the broken invariant `what`, unless `holds`.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
