#include "platform/sdl/FramePacer.h"

namespace platform::sdl {

FramePacer::FramePacer(Clock::duration period, Clock::duration tolerance)
    : period_(period), tolerance_(tolerance) {}

FramePacer::Clock::time_point FramePacer::wakeTime(Clock::time_point now) {
    if (!running_) {
        running_ = true;
        deadline_ = now + period_;
        return now;
    }
    if (now + tolerance_ < deadline_) {
        // Early (no vertical blank, or a display faster than 60 Hz): wait.
        const Clock::time_point wake = deadline_;
        deadline_ += period_;
        return wake;
    }
    // On time, or late. Late by more than a whole frame is a stall: start a
    // fresh schedule rather than rushing frames to make up for it.
    if (now - deadline_ > period_) {
        deadline_ = now + period_;
    } else {
        deadline_ += period_;
    }
    return now;
}

}  // namespace platform::sdl
