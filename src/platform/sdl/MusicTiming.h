#pragma once
// Where the sound meets the clock the game's frames follow.

#include <optional>

#include "platform/sdl/MusicClock.h"

namespace platform::sdl {

/// The one seam between the sound and the music clock (MusicClock) that the
/// frame pacing follows (FramePacer, through SdlWindow). The mixer's thread
/// tells it what each buffer it mixed held (MixOutput); the music stream
/// tells it when the music starts, stops and moves (MusicStream); the frames
/// ask how far the music has been heard, and whether it started in the frame
/// running now (SdlKitFrame). No other part of the sound knows the clock.
class MusicTiming {
public:
    /// Before the mixer's thread runs: the device's sample frames a second
    /// and SDL's audio driver (which decides the output latency); in the
    /// browser, the page starts telling when each buffer is heard.
    void open(int rate, const char* driver);

    /// Mixer's thread, after each buffer of `frames` sample frames, with the
    /// audio lock held; `musicInIt`: whether the music was mixed into it
    /// (playing and not paused).
    void bufferMixed(int frames, bool musicInIt);

    /// Game's thread, just before the music is started: the count starts
    /// again at 0 with the first buffer that holds it.
    void musicStarting() { clock_.start(); }
    /// Game's thread: the music has started in the frame running now.
    void musicStarted() { started_ = true; }
    /// Game's thread: the music is stopped (or fades out in the next buffer):
    /// what was counted no longer holds, and a start not taken yet is none.
    void musicStopped() {
        clock_.start();
        started_ = false;
    }
    /// Game's thread, while the music is paused: it goes on from `seconds`
    /// since its start.
    void musicMovedTo(double seconds) { clock_.moveTo(seconds); }
    /// Game's thread, while the music is paused: where the mix stands in it,
    /// in seconds since its start, loops unwrapped.
    double musicMixedSeconds() const { return clock_.mixedMusicSeconds(); }

    /// Seconds of the music heard by now since its start; none without an
    /// audio device, without music playing, or when its position cannot be
    /// trusted (MusicClock).
    std::optional<double> heardSeconds();
    /// The same in the game's frames (60 a second), as the pacing counts.
    std::optional<double> heardFrames();
    /// True once after the music has been started, unless it was stopped
    /// since (the frame that started it then waits for nothing).
    bool takeStart();

private:
    MusicClock clock_;
    bool open_ = false;
    bool started_ = false;
};

}  // namespace platform::sdl
