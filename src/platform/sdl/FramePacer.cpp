#include "platform/sdl/FramePacer.h"

namespace platform::sdl {

FramePacer::FramePacer(Clock::duration period, Clock::duration tolerance)
    : period_(period), tolerance_(tolerance) {}

FramePacer::Clock::time_point FramePacer::wakeTime(Clock::time_point now) {
    if (running_ && now + tolerance_ < deadline_) {
        // Early (no vertical blank, or a display faster than 60 Hz): wait.
        const Clock::time_point wake = deadline_;
        deadline_ += period_;
        return wake;
    }
    advance(now);
    return now;
}

bool FramePacer::frameDue(Clock::time_point now) {
    if (running_ && now + tolerance_ < deadline_) return false;
    advance(now);
    return true;
}

void FramePacer::advance(Clock::time_point now) {
    // The first frame, one on time, or one late. Late by more than a whole
    // frame is a stall: start a fresh schedule rather than rushing frames to
    // make up for it.
    if (!running_ || now - deadline_ > period_) {
        running_ = true;
        deadline_ = now + period_;
    } else {
        deadline_ += period_;
    }
}

}  // namespace platform::sdl
