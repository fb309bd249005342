#include "platform/sdl/MusicClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::sdl {
namespace {

// Without a buffer mixed for this long (or four buffers' time, if longer)
// the device has stopped or been lost: the position is no longer known.
constexpr double kLongestSilenceSeconds = 0.1;
// The device's pace against the steady clock: judged from the second latest
// bound of each half second, once there are eight half seconds; no more than
// 0.2 % either way (a sound card's clock is off by hundredths of that).
constexpr std::int64_t kWindowNanoseconds = 500'000'000;
constexpr int kFewestWindows = 8;
constexpr double kLargestPace = 0.002;
// A bound this far above the line is a step (an underrun), not a pace.
constexpr std::int64_t kLargestLiftNanoseconds = 3'000'000;
// How long after a start the buffers' bounds are left out of the pace.
constexpr std::int64_t kSettleNanoseconds = 1'000'000'000;
// How many windows in a row must show the bounds risen under the line
// before the rise is taken as an underrun's step.
constexpr int kStepWindows = 2;
// How often the position's pace is compared with the steady clock's, and
// how far apart they may be.
constexpr double kRateCheckSeconds = 1.0;
constexpr double kLargestRateError = 0.02;
// Steps that add up to more than this share of the time are a device
// keeping time badly, not underruns.
constexpr double kLargestStepShare = 0.1;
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
    sharedSteps_.store(steps_, std::memory_order_relaxed);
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
    // milliseconds is a step, not a pace.
    firstHeard_ += static_cast<std::int64_t>(slope_ * static_cast<double>(now - lineAt_));
    lineAt_ = now;
    if (bound > firstHeard_) {
        const std::int64_t lift = bound - firstHeard_;
        firstHeard_ = bound;
        lift_ = {now, bound};
        if (lift > kLargestLiftNanoseconds) {
            stepped(lift, 0);
            liftedInWindow_ = true;
        }
    }
    // The buffers just after a start go into a queue still filling, and
    // their bounds do not follow the pace: the windows begin later.
    if (now < windowsFrom_) return;
    if (!inWindow_) {
        inWindow_ = true;
        windowStart_ = now;
        window_ = {now, bound, std::numeric_limits<std::int64_t>::min()};
        return;
    }
    if (bound > window_.bound) {
        window_.second = window_.bound;
        window_.at = now;
        window_.bound = bound;
    } else {
        window_.second = std::max(window_.second, bound);
    }
    if (now - windowStart_ < kWindowNanoseconds) return;
    windows_[static_cast<std::size_t>(windowNext_)] = window_;
    windowNext_ = (windowNext_ + 1) % kWindows;
    windowCount_ = std::min(windowCount_ + 1, kWindows);
    // The next window begins with the next bound: each bound counts in one.
    inWindow_ = false;
    // An underrun that no bound above the line showed (see the class): the
    // second latest bounds of the newest windows all stand well above the
    // height the windows kept under the line before. (The second latest: a
    // single buffer mixed late is no step.) The windows before a step were
    // moved with it, so the part of an underrun that a lift did not take
    // still shows against them. Just after such a lift an underrun is known
    // to have happened, and the first window after it is enough to show
    // whether the lift took all of it.
    const int showing = liftedInWindow_ ? 1 : kStepWindows;
    liftedInWindow_ = false;
    if (heightKnown_ && windowCount_ >= showing) {
        std::int64_t rise = heightOfAge(0);
        for (int age = 1; age < showing; ++age) rise = std::min(rise, heightOfAge(age));
        rise -= height_;
        if (rise > kLargestLiftNanoseconds) {
            firstHeard_ += rise;
            lift_ = {now, firstHeard_};
            stepped(rise, showing);
            return;
        }
    }
    if (windowCount_ >= kStepWindows + 2) {
        std::array<std::int64_t, kWindows> heights{};
        for (int age = 0; age < windowCount_; ++age) heights[static_cast<std::size_t>(age)] = heightOfAge(age);
        const auto middle = heights.begin() + windowCount_ / 2;
        std::nth_element(heights.begin(), middle, heights.begin() + windowCount_);
        height_ = *middle;
        heightKnown_ = true;
    }
    if (windowCount_ < kFewestWindows) return;
    // The pace: the least-squares slope of the windows' second latest
    // bounds (a buffer mixed late now and then is no pace), taken relative
    // to now and the line (small numbers). The newest windows are left out
    // until they are older than a step would take to show: a step is not a
    // pace.
    const auto at = [&](int age) { return static_cast<double>(windowOfAge(age).at - now); };
    const auto height = [&](int age) { return static_cast<double>(windowOfAge(age).second - firstHeard_); };
    const int counted = windowCount_ - (kStepWindows - 1);
    double meanAt = 0;
    double meanHeight = 0;
    for (int age = kStepWindows - 1; age < windowCount_; ++age) {
        meanAt += at(age);
        meanHeight += height(age);
    }
    meanAt /= counted;
    meanHeight /= counted;
    double spread = 0;
    double together = 0;
    for (int age = kStepWindows - 1; age < windowCount_; ++age) {
        together += (at(age) - meanAt) * (height(age) - meanHeight);
        spread += (at(age) - meanAt) * (at(age) - meanAt);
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
    const std::int64_t before = firstHeard_;
    firstHeard_ = std::max(along(lift_), bound);
    for (int i = 0; i < windowCount_; ++i) {
        firstHeard_ = std::max(firstHeard_, along(windows_[static_cast<std::size_t>(i)]));
    }
    height_ -= firstHeard_ - before;
}

void MusicClock::stepped(std::int64_t step, int windowsAfter) {
    for (int age = windowsAfter; age < windowCount_; ++age) {
        WindowBound& window = windowOfAge(age);
        window.bound += step;
        window.second += step;
    }
    inWindow_ = false;
    steps_ += step;
}

std::int64_t MusicClock::heightOfAge(int age) const {
    const WindowBound& window = windowOfAge(age);
    return window.second - firstHeard_ - static_cast<std::int64_t>(slope_ * static_cast<double>(window.at - lineAt_));
}

void MusicClock::takeTold(std::int64_t now, std::int64_t firstHeard) {
    if (!lineTold_) {
        lineTold_ = true;
        told_.fill({now - 2 * kToldNanoseconds, 0});
    }
    told_[static_cast<std::size_t>(toldNext_)] = {now, firstHeard};
    toldNext_ = (toldNext_ + 1) % kTold;
    for (const ToldTime& each : told_) {
        if (now - each.at <= kToldNanoseconds) firstHeard = std::min(firstHeard, each.firstHeard);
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
        snapshot.steps = sharedSteps_.load(std::memory_order_relaxed);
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

    // The steps of a few underruns are no sign of a device that keeps time
    // badly, so they are counted back in before the position's pace is
    // checked; but steps that add up to more than a tenth of the time are
    // such a sign, and are not.
    const double steps = static_cast<double>(last.steps) * 1e-9;
    if (!checked_) {
        checked_ = true;
        checkedAt_ = now;
        checkedSeconds_ = heard;
        checkedSteps_ = steps;
    } else if (const double elapsed = std::chrono::duration<double>(now - checkedAt_).count();
               elapsed >= kRateCheckSeconds) {
        const double stepped = steps - checkedSteps_;
        const double advanced = heard - checkedSeconds_ + (stepped <= kLargestStepShare * elapsed ? stepped : 0);
        trusted_ = std::abs(advanced / elapsed - 1.0) <= kLargestRateError;
        checkedAt_ = now;
        checkedSeconds_ = heard;
        checkedSteps_ = steps;
    }
    if (!trusted_) return std::nullopt;
    return heard;
}

}  // namespace platform::sdl
