#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform::sdl {
namespace {

// `frames` periods.
FramePacer::Clock::duration timeOf(double frames, FramePacer::Clock::duration period) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double, FramePacer::Clock::period>(static_cast<double>(period.count()) * frames));
}

}  // namespace

FramePacer::FramePacer(Clock::duration period, Clock::duration tolerance)
    : period_(period), tolerance_(tolerance) {}

FramePacer::Clock::time_point FramePacer::wakeTime(Clock::time_point now, std::optional<double> musicFrames) {
    const Plan next = plan(now, musicFrames, presentsWait_ ? refresh_ : Clock::duration::zero());
    commit(next, now);
    const Clock::time_point wake = next.start > now + tolerance_ ? next.start : now;
    startedAt_ = wake;
    return wake;
}

bool FramePacer::frameDue(Clock::time_point now, std::optional<double> musicFrames) {
    // Called back at each refresh: the refresh paces the calls, whether or
    // not presents wait for it.
    Plan next = plan(now, musicFrames, refresh_);
    if (next.start > now + tolerance_) return false;
    // A caller called back at each refresh shows nothing until its next call
    // when no frame follows at once: the frame late by less than a frame is
    // shown then, rather than none.
    if (!next.shown && next.scheduled + period_ - drawingTime_ - refresh_ / 2 > now + tolerance_) next.shown = true;
    commit(next, now);
    startedAt_ = now;
    return true;
}

void FramePacer::presented(Clock::time_point now) {
    if (!presentBegan_) return;
    const Clock::duration waited = now - *presentBegan_;
    // Whether presents wait for the vertical blank, as seen: a renderer may
    // say they do and return at once (SDL's software renderer on X11). A
    // present held for a blank waits anything up to a refresh: eight waits of
    // a quarter of one or more among the last ten show that they do (a
    // present that waits less lands within a quarter of a refresh of its time
    // anyway; a slow present now and then is no blank), and ten seconds of
    // shorter waits in a row that they no longer do.
    if (refresh_ > Clock::duration::zero()) {
        // A present aimed at a refresh (presents believed to wait) waited
        // for it unless it returned well before it.
        const bool waitedForBlank = aimedAt_ ? now >= *aimedAt_ - Clock::duration(kBlankMargin) / 2
                                             : waited >= refresh_ / 4;
        longWaits_ = ((longWaits_ << 1) | (waitedForBlank ? 1u : 0u)) & ((1u << kWaitsJudged) - 1);
        if (waitedForBlank) {
            shortWaitsInARow_ = 0;
            if (std::popcount(longWaits_) >= kLongWaitsToTrust) presentsWait_ = true;
        } else if (++shortWaitsInARow_ >= kShortWaitsToDoubt) {
            presentsWait_ = false;
            lastBlank_.reset();
            longWaits_ = 0;
        }
    }
    // Drawing lasts until the present begins when it waits for a blank, and
    // until it returns when it does not (copying the picture to the window
    // is part of it). A stall says nothing about how long drawing takes.
    if (presentsWait_) lastBlank_ = now;
    const Clock::time_point drawn = presentsWait_ ? *presentBegan_ : now;
    presentBegan_.reset();
    if (!startedAt_) return;
    const Clock::duration taken = drawn - *startedAt_;
    if (taken >= Clock::duration::zero() && taken <= period_) drawingTime_ += (taken - drawingTime_) / 8;
}

void FramePacer::startMusic() {
    musicFrame_ = 0;
    musicZero_.reset();
    unshownInARow_ = 0;
}

FramePacer::Plan FramePacer::plan(Clock::time_point now, std::optional<double> musicFrames, Clock::duration blank) {
    if (musicFrame_ >= 0 && musicFrames) return followMusic(now, *musicFrames, blank);
    Plan next;
    const Clock::time_point steady = lastStart_ + period_;
    // The first frame, or one late by more than a whole frame (a stall):
    // a fresh schedule rather than a rush of frames to make up for it.
    if (!running_ || now - steady > period_) {
        next.start = now;
        next.scheduled = now;
        next.fresh = true;
        return next;
    }
    next.start = steady;
    next.scheduled = steady;
    return next;
}

FramePacer::Plan FramePacer::followMusic(Clock::time_point now, double musicFrames, Clock::duration blank) {
    // When the music's frame 0 was heard, as this reading tells it: followed
    // a little at a time, or taken at once after a jump of more than
    // `kMusicJump` (the music went on after a pause, or was moved). An eighth
    // of the difference a frame: a reading off by a buffer (the mixer called
    // early or late) only nudges it, and a sound card's drift is followed
    // within half a millisecond.
    const Clock::time_point seen = now - timeOf(musicFrames, period_);
    if (!musicZero_ || seen - *musicZero_ > kMusicJump || *musicZero_ - seen > kMusicJump) {
        musicZero_ = seen;
    } else {
        *musicZero_ += std::clamp<Clock::duration>((seen - *musicZero_) / 8, -Clock::duration(kLargestCorrection),
                                                   Clock::duration(kLargestCorrection));
    }

    Plan next;
    Clock::time_point due = *musicZero_ + timeOf(static_cast<double>(musicFrame_ + 1), period_);
    // The soonest the next frame can be on screen: once drawn, and with a
    // vertical blank at the next refresh (presents return on one).
    const Clock::time_point soonest = now + std::max(drawingTime_, blank);
    double late = std::chrono::duration<double>(soonest - due) / std::chrono::duration<double>(period_);
    // Far behind or ahead: whole beats are skipped (toward the nearest beat
    // when ahead, since waiting for the music is not made up in a burst).
    if (late > kLongestCatchUp || late < -kFramesPerBeat / 2.0) {
        const double beats = late > 0 ? std::floor(late / kFramesPerBeat) : std::round(late / kFramesPerBeat);
        next.skippedFrames = static_cast<std::int64_t>(beats) * kFramesPerBeat;
        late -= static_cast<double>(next.skippedFrames);
        due += timeOf(static_cast<double>(next.skippedFrames), period_);
    }
    // Presents seen to wait for the vertical blank: the refreshes fall a
    // whole number of refreshes after the last present's. The frame is shown
    // at the one nearest its time, drawn `kBlankMargin` before it (the
    // present's own copying comes before its wait); it is late when that is
    // already past.
    std::optional<Clock::time_point> drawnBy;
    if (blank > Clock::duration::zero() && lastBlank_) {
        const double refreshes = std::round(std::chrono::duration<double>(due - *lastBlank_) /
                                            std::chrono::duration<double>(blank));
        next.aimedAt = *lastBlank_ + timeOf(refreshes, blank);
        drawnBy = *next.aimedAt - Clock::duration(kBlankMargin);
    }
    const bool behind = drawnBy ? *drawnBy - drawingTime_ < now : late > 0.5;
    if (behind && unshownInARow_ < kCatchUpBurst) {
        next.start = now;
        next.shown = false;
        next.scheduled = due;
        return next;
    }
    // Started so that it is drawn in time (for a vertical blank: before the
    // refresh nearest its time; without one, when it is due).
    next.scheduled = (drawnBy ? *drawnBy : due - blank / 2) - drawingTime_;
    next.start = next.scheduled;
    return next;
}

void FramePacer::commit(const Plan& plan, Clock::time_point now) {
    running_ = true;
    lastStart_ = plan.fresh ? now : plan.scheduled;
    if (musicFrame_ >= 0) musicFrame_ += 1 + plan.skippedFrames;
    unshownInARow_ = plan.shown ? 0 : unshownInARow_ + 1;
    aimedAt_ = plan.aimedAt;
    showsNext_ = plan.shown;
}

}  // namespace platform::sdl
