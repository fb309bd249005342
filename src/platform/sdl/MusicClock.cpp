#include "platform/sdl/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Without a buffer mixed for this long (or four buffers' time, if longer)
// the device has stopped or been lost: the position is no longer known.
constexpr double kLongestSilenceSeconds = 0.1;
// The device's pace against the steady clock: judged from the latest bound
// of each half second, once there are eight of them; no more than 0.2 %
// either way (a sound card's clock is off by hundredths of that).
constexpr std::int64_t kWindowNanoseconds = 500'000'000;
constexpr int kFewestWindows = 8;
constexpr double kLargestPace = 0.002;
// A bound this far above the line is a step (an underrun), not a pace.
constexpr std::int64_t kLargestLiftNanoseconds = 3'000'000;
// How long after a start or a step the buffers' bounds are left out of the pace.
constexpr std::int64_t kSettleNanoseconds = 1'000'000'000;
// How often the position's pace is compared with the steady clock's, and
// how far apart they may be.
constexpr double kRateCheckSeconds = 1.0;
constexpr double kLargestRateError = 0.02;
// The device's own times of its buffers are taken over this long: the
// earliest of them is when they are heard (each is late by the time the
// page took to ask for its buffer).
constexpr std::int64_t kToldNanoseconds = 1'000'000'000;

std::int64_t nanosecondsOf(MusicClock::Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

}  // namespace

void MusicClock::start() {
    moveAsked_.store(0, std::memory_order_relaxed);
    startsAsked_.fetch_add(1, std::memory_order_release);
    checked_ = false;
    trusted_ = true;
}

void MusicClock::mixed(int frames, bool musicPlaying, Clock::time_point now,
                       std::optional<Clock::time_point> heardAt) {
    const std::uint32_t asked = startsAsked_.load(std::memory_order_acquire);
    if (asked != startsSeen_) {
        startsSeen_ = asked;
        musicFrames_ = 0;
        inRun_ = false;
    }
    if (const std::uint64_t move = moveAsked_.exchange(0, std::memory_order_acquire); move != 0) {
        musicFrames_ = move - 1;
        inRun_ = false;
    }
    const auto mixedBefore = static_cast<std::int64_t>(static_cast<double>(mixedFrames_) * 1e9 / rate_);
    if (heardAt) {
        takeTold(nanosecondsOf(now), nanosecondsOf(*heardAt) - mixedBefore);
    } else {
        // What was mixed before this buffer was not heard before now.
        lineTold_ = false;
        takeBound(nanosecondsOf(now), nanosecondsOf(now) - mixedBefore);
    }
    if (musicPlaying) {
        if (!inRun_) {
            inRun_ = true;
            runStart_ = mixedFrames_;
            runMusic_ = musicFrames_;
        }
        musicFrames_ += static_cast<std::uint64_t>(std::max(frames, 0));
    } else {
        inRun_ = false;
    }
    mixedFrames_ += static_cast<std::uint64_t>(std::max(frames, 0));
    sharedMusicFrames_.store(musicFrames_, std::memory_order_release);

    const std::uint32_t sequence = sequence_.load(std::memory_order_relaxed);
    sequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    sharedStartsSeen_.store(startsSeen_, std::memory_order_relaxed);
    sharedFirstHeard_.store(firstHeard_, std::memory_order_relaxed);
    sharedSlope_.store(slope_, std::memory_order_relaxed);
    sharedMixedFrames_.store(mixedFrames_, std::memory_order_relaxed);
    sharedRunStart_.store(runStart_, std::memory_order_relaxed);
    sharedRunMusic_.store(runMusic_, std::memory_order_relaxed);
    sharedMixedAt_.store(nanosecondsOf(now), std::memory_order_relaxed);
    sharedBufferFrames_.store(frames, std::memory_order_relaxed);
    sharedPlaying_.store(musicPlaying, std::memory_order_relaxed);
    sharedTold_.store(lineTold_, std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
}

void MusicClock::restartPace(std::int64_t now) {
    windowCount_ = 0;
    windowNext_ = 0;
    paceKnown_ = false;
    windowsFrom_ = now + kSettleNanoseconds;
    inWindow_ = false;
}

void MusicClock::takeBound(std::int64_t now, std::int64_t bound) {
    if (!anyMixed_) {
        anyMixed_ = true;
        firstHeard_ = bound;
        lineAt_ = now;
        lift_ = {now, bound};
        restartPace(now);
        return;
    }
    // The line, carried to now; a bound above it lifts it (the device fell
    // behind: an underrun, or the start). A lift of more than a few
    // milliseconds is a step, not a pace: the pace is judged afresh after it.
    firstHeard_ += static_cast<std::int64_t>(slope_ * static_cast<double>(now - lineAt_));
    lineAt_ = now;
    if (bound > firstHeard_) {
        if (bound - firstHeard_ > kLargestLiftNanoseconds) restartPace(now);
        firstHeard_ = bound;
        lift_ = {now, bound};
    }
    // The buffers just after a start or a step go into a queue still
    // filling, their bounds apart from the rest: the windows begin later.
    if (now < windowsFrom_) return;
    if (!inWindow_) {
        inWindow_ = true;
        windowStart_ = now;
        window_ = {now, bound};
        return;
    }
    if (bound > window_.bound) window_ = {now, bound};
    if (now - windowStart_ < kWindowNanoseconds) return;
    windows_[static_cast<std::size_t>(windowNext_)] = window_;
    windowNext_ = (windowNext_ + 1) % kWindows;
    windowCount_ = std::min(windowCount_ + 1, kWindows);
    windowStart_ = now;
    window_ = {now, bound};
    if (windowCount_ < kFewestWindows) return;
    // The pace: the least-squares slope of the windows' latest bounds, taken
    // relative to now and the line (small numbers).
    const auto at = [&](int i) { return static_cast<double>(windows_[static_cast<std::size_t>(i)].at - now); };
    const auto height = [&](int i) {
        return static_cast<double>(windows_[static_cast<std::size_t>(i)].bound - firstHeard_);
    };
    double meanAt = 0;
    double meanHeight = 0;
    for (int i = 0; i < windowCount_; ++i) {
        meanAt += at(i);
        meanHeight += height(i);
    }
    meanAt /= windowCount_;
    meanHeight /= windowCount_;
    double spread = 0;
    double together = 0;
    for (int i = 0; i < windowCount_; ++i) {
        together += (at(i) - meanAt) * (height(i) - meanHeight);
        spread += (at(i) - meanAt) * (at(i) - meanAt);
    }
    if (spread <= 0) return;
    slope_ = std::clamp(together / spread, -kLargestPace, kLargestPace);
    if (paceKnown_) return;
    // The pace newly known: the line set anew along it, through the latest
    // lift and the windows, as if it had been known from the start.
    paceKnown_ = true;
    const auto along = [&](const WindowBound& point) {
        return point.bound + static_cast<std::int64_t>(slope_ * static_cast<double>(now - point.at));
    };
    firstHeard_ = std::max(along(lift_), bound);
    for (int i = 0; i < windowCount_; ++i) {
        firstHeard_ = std::max(firstHeard_, along(windows_[static_cast<std::size_t>(i)]));
    }
}

void MusicClock::takeTold(std::int64_t now, std::int64_t firstHeard) {
    if (!lineTold_) {
        lineTold_ = true;
        told_.fill({now - 2 * kToldNanoseconds, 0});
    }
    told_[static_cast<std::size_t>(toldNext_)] = {now, firstHeard};
    toldNext_ = (toldNext_ + 1) % kTold;
    for (const WindowBound& each : told_) {
        if (now - each.at <= kToldNanoseconds) firstHeard = std::min(firstHeard, each.bound);
    }
    // Should the device stop telling, the bounds go on from this line, their
    // pace judged afresh.
    anyMixed_ = true;
    firstHeard_ = firstHeard;
    lineAt_ = now;
    slope_ = 0;
    lift_ = {now, firstHeard};
    restartPace(now);
}

void MusicClock::moveTo(double seconds) {
    moveAsked_.store(static_cast<std::uint64_t>(std::max(seconds, 0.0) * rate_) + 1, std::memory_order_release);
}

bool MusicClock::read(Snapshot& snapshot) const {
    // The mixer never holds the sequence odd for more than a few stores; a
    // reader that keeps meeting a write gives up rather than spin.
    for (int tries = 0; tries < 100; ++tries) {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        if ((before & 1u) != 0) continue;
        snapshot.startsSeen = sharedStartsSeen_.load(std::memory_order_relaxed);
        snapshot.firstHeard = sharedFirstHeard_.load(std::memory_order_relaxed);
        snapshot.slope = sharedSlope_.load(std::memory_order_relaxed);
        snapshot.mixedFrames = sharedMixedFrames_.load(std::memory_order_relaxed);
        snapshot.runStart = sharedRunStart_.load(std::memory_order_relaxed);
        snapshot.runMusic = sharedRunMusic_.load(std::memory_order_relaxed);
        snapshot.mixedAt = sharedMixedAt_.load(std::memory_order_relaxed);
        snapshot.bufferFrames = sharedBufferFrames_.load(std::memory_order_relaxed);
        snapshot.playing = sharedPlaying_.load(std::memory_order_relaxed);
        snapshot.told = sharedTold_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) == before) return before != 0;
    }
    return false;
}

std::optional<double> MusicClock::heardSeconds(Clock::time_point now) {
    Snapshot last;
    const bool known = read(last) && last.playing && last.startsSeen == startsAsked_.load(std::memory_order_relaxed);
    const double buffer = static_cast<double>(last.bufferFrames) / rate_;
    const double sinceMixed = static_cast<double>(nanosecondsOf(now) - last.mixedAt) * 1e-9;
    if (!known || sinceMixed > std::max(kLongestSilenceSeconds, 4 * buffer)) {
        checked_ = false;
        return std::nullopt;
    }
    // The device's frames heard by now, the output latency after the
    // earliest they could have been (none when the device told when they are
    // heard); no more than were mixed. The music's run began at `runStart`
    // of them, at its frame `runMusic`.
    const double firstHeard = static_cast<double>(last.firstHeard) +
                              last.slope * static_cast<double>(nanosecondsOf(now) - last.mixedAt);
    const double latency = last.told ? 0 : latencyBuffers_ * buffer;
    const double deviceHeard = std::min((static_cast<double>(nanosecondsOf(now)) - firstHeard) * 1e-9 - latency,
                                        static_cast<double>(last.mixedFrames) / rate_);
    const double heard = static_cast<double>(last.runMusic) / rate_ + deviceHeard -
                         static_cast<double>(last.runStart) / rate_;

    if (!checked_) {
        checked_ = true;
        checkedAt_ = now;
        checkedSeconds_ = heard;
    } else if (const double elapsed = std::chrono::duration<double>(now - checkedAt_).count();
               elapsed >= kRateCheckSeconds) {
        trusted_ = std::abs((heard - checkedSeconds_) / elapsed - 1.0) <= kLargestRateError;
        checkedAt_ = now;
        checkedSeconds_ = heard;
    }
    if (!trusted_) return std::nullopt;
    return heard;
}

}  // namespace platform::sdl
