/*
 * Prints the wall-clock time of the first present; a flag kept between calls lets only the first
 * one through.
 */
#include "platform/sdl/control/StartupReport.h"

#include <chrono>
#include <cstdio>

namespace platform::sdl {

void noteFramePresented() {
    static bool presented = false;
    if (presented) return;
    presented = true;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    // The fraction is padded to six digits: 5000042 microseconds print as 5.000042.
    std::fprintf(stderr, "tessellux: first frame presented at %lld.%06lld\n", static_cast<long long>(micros / 1000000),
                 static_cast<long long>(micros % 1000000));
}

}  // namespace platform::sdl
