#pragma once
// The report of how long the game took to show its first frame, for the
// start-up measurement (scripts/perf/startup.sh).

namespace platform::sdl {

/// Called after a present. After the first, prints one line on standard
/// error: "tessellux: first frame presented at S.UUUUUU" with the wall-clock
/// time in seconds since the epoch; does nothing on later calls.
void noteFramePresented();

}  // namespace platform::sdl
