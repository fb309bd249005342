#pragma once
// When the next frame may start, so that the game runs 60 frames a second
// whatever the display does.

#include <chrono>

namespace platform::sdl {

/// Spaces frames evenly on a steady clock. It never catches up after a
/// stall, and it does not sleep when the display's vertical blank already
/// made the frame wait long enough. A program that sleeps between frames
/// asks `wakeTime`; one that is called back by the system at every display
/// refresh (the browser) asks `frameDue` on each call instead.
class FramePacer {
public:
    /// The clock frames are paced on: steady, never set back.
    using Clock = std::chrono::steady_clock;

    /// `period`: time between frame starts; `tolerance`: how early a frame
    /// may start without sleeping (absorbs a display's own ~60 Hz pacing).
    explicit FramePacer(Clock::duration period, Clock::duration tolerance);

    /// Called once a frame has been presented, at `now`; returns the time to
    /// sleep until before the next frame starts (`now` when it may start at once).
    Clock::time_point wakeTime(Clock::time_point now);

    /// Called at `now` by a caller that cannot sleep: true when a frame is
    /// due and should run now (the schedule then moves on a period), false
    /// when it is not yet time. On a display refreshing faster than 60 Hz
    /// some calls run no frame; frames never run faster than the period.
    bool frameDue(Clock::time_point now);

    /// Forgets the schedule: the next frame after this starts at once and
    /// the one after it a period later (used after a pause).
    void restart() { running_ = false; }

private:
    /// Moves the schedule on from a frame that starts at `now`, not early.
    void advance(Clock::time_point now);

    Clock::duration period_;
    Clock::duration tolerance_;
    Clock::time_point deadline_{};
    bool running_ = false;
};

}  // namespace platform::sdl
