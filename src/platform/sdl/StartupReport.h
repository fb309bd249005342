#pragma once
// An opt-in report of how long the game took to show its first frame, for
// the start-up measurement (scripts/perf/startup.sh).

namespace platform::sdl {

/// Environment variable that turns the report on when set and not empty.
inline constexpr const char* kReportStartupVariable = "TESSELLUX_REPORT_STARTUP";

/// Called after every present. After the first, when the variable is set,
/// prints one line on standard error: "tessellux: first frame presented at
/// S.UUUUUU" with the wall-clock time in seconds since the epoch. Does
/// nothing otherwise.
void noteFramePresented();

}  // namespace platform::sdl
