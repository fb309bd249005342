#pragma once
// Control of the SDL backend for runs of the real game driven by a tool:
// keys from a key source instead of the keyboard, a fixed seed, frames as
// fast as they can be drawn, the presented picture saved to a PNG file, the
// time of the first frame reported. The showcase, the SDL tests and the
// benchmarks link this library (tessellux_kit_sdl_control); the game does
// not, and until something here is called the backend behaves exactly as
// Kit.h says.
//
// Settings that shape start-up (seed, pacing) must be made before `initKit`;
// the rest may be made at any time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/KeySource.h"

namespace platform::sdl {

/// Takes every frame's keys from `source` (kept by the caller, alive until
/// the last frame) instead of the keyboard: each `processMessages` asks it for
/// the next frame and reports the window closed once it has none left (or
/// once the window really is closed). The game never pauses in such a run.
/// Null gives the keyboard back.
void useKeySource(KeySource* source);

/// Seeds `randomInt`'s generator with `seed` at `initKit` instead of the
/// clock, so a run draws the same numbers as the replay tool given that seed.
void fixRandomSeed(std::uint64_t seed);

/// With `paced` false, `flipScreen` neither waits for the display's vertical
/// blank nor sleeps to keep 60 frames a second: frames run as fast as they
/// can be drawn. Default true.
void setFramePacing(bool paced);

/// Plays sounds through SDL's silent audio driver unless the environment
/// names a driver (SDL_AUDIODRIVER): for runs nobody listens to. Before
/// `initKit`.
void useSilentAudioUnlessTold();

/// Asks the next `flipScreen` to save the picture it presents (640 x 480,
/// RGB) to `path` as a PNG file, just before presenting it. A later request
/// replaces one not yet carried out.
void captureNextFlip(const std::string& path);
/// True from `captureNextFlip` until a flip has carried it out.
bool capturePending();
/// Why the last capture carried out failed; empty when it succeeded or none
/// was made yet.
const std::string& lastCaptureError();

/// After the first present from now on, prints one line on standard error:
/// "tessellux: first frame presented at S.UUUUUU" with the wall-clock time in
/// seconds since the epoch (the start-up measurement, scripts/perf/startup.sh).
void reportFirstFrame();

/// Presents made by `flipScreen` (and the shell's own screens) so far.
std::uint64_t presentsMade();
/// When the last present returned, on the steady clock (CLOCK_MONOTONIC on
/// Linux); the clock's epoch before the first.
std::chrono::steady_clock::time_point lastPresentTime();
/// When the last shown frame's drawing was done, just before its present,
/// and when the last wait for a frame's time ended (the next frame's start).
std::chrono::steady_clock::time_point lastDrawnTime();
std::chrono::steady_clock::time_point lastWokenTime();

/// When the music playing was at its start as heard, by the game's music
/// clock (the one its frames follow): now less the music heard so far. None
/// while the clock has no reading (no music, no device, paused).
std::optional<std::chrono::steady_clock::time_point> musicStartHeardAt();

/// Imitates a display whose vertical blank comes every `refresh` (zero:
/// none): each present then returns only at the next tick of that fixed grid,
/// as with vertical sync on such a display, and the frame pacer is told the
/// display's refresh. Before or after `initKit`.
void imitateVerticalBlank(std::chrono::nanoseconds refresh);

}  // namespace platform::sdl
