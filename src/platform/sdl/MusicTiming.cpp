#include "platform/sdl/MusicTiming.h"

#include <chrono>

#include <SDL_stdinc.h>

#include "platform/sdl/BrowserPage.h"

namespace platform::sdl {
namespace {

// The game's frames a second, the unit the frame pacing counts music in.
constexpr double kFramesPerSecond = 60.0;

// The output latency after the latest bound, in buffers, by SDL's audio
// driver. A sound server (PulseAudio, PipeWire) takes each buffer as soon as
// it has room for it, so the latest bound is when it is heard: none. Measured
// on PulseAudio's null sink with its latency at 2, 5 and 10 ms, the steps
// then come 1 ms before their beats as the sink plays them. Other devices
// play one buffer while the next is mixed.
double outputLatencyBuffers(const char* driver) {
    if (driver != nullptr && (SDL_strcmp(driver, "pulseaudio") == 0 || SDL_strcmp(driver, "pipewire") == 0)) return 0;
    return 1;
}

}  // namespace

void MusicTiming::open(int rate, const char* driver) {
    clock_.setRate(rate);
    clock_.setLatencyBuffers(outputLatencyBuffers(driver));
    watchSoundBuffers();
    open_ = true;
}

void MusicTiming::bufferMixed(int frames, bool musicInIt) {
    const MusicClock::Clock::time_point now = MusicClock::Clock::now();
    std::optional<MusicClock::Clock::time_point> heardAt;
    if (const std::optional<double> until = secondsUntilBufferHeard()) {
        heardAt = now + std::chrono::duration_cast<MusicClock::Clock::duration>(std::chrono::duration<double>(*until));
    }
    clock_.mixed(frames, musicInIt, now, heardAt);
}

std::optional<double> MusicTiming::heardSeconds() {
    if (!open_) return std::nullopt;
    return clock_.heardSeconds(MusicClock::Clock::now());
}

std::optional<double> MusicTiming::heardFrames() {
    const std::optional<double> seconds = heardSeconds();
    if (!seconds) return std::nullopt;
    return *seconds * kFramesPerSecond;
}

bool MusicTiming::takeStart() {
    const bool started = started_;
    started_ = false;
    return started;
}

}  // namespace platform::sdl
