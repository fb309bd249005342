#include "platform/sdl/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Without a buffer mixed for this long (or four buffers' time, if longer)
// the device has stopped or been lost: the position is no longer known.
constexpr double kLongestSilenceSeconds = 0.1;
// How often the position's pace is compared with the steady clock's, and
// how far apart they may be.
constexpr double kRateCheckSeconds = 1.0;
constexpr double kLargestRateError = 0.02;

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

void MusicClock::mixed(int frames, bool musicPlaying, Clock::time_point now) {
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
    // What was mixed before this buffer was not heard before now.
    const std::int64_t bound = nanosecondsOf(now) - static_cast<std::int64_t>(
                                                         static_cast<double>(mixedFrames_) * 1e9 / rate_);
    if (!anyMixed_ || bound > firstHeard_) firstHeard_ = bound;
    anyMixed_ = true;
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
    sharedMixedFrames_.store(mixedFrames_, std::memory_order_relaxed);
    sharedRunStart_.store(runStart_, std::memory_order_relaxed);
    sharedRunMusic_.store(runMusic_, std::memory_order_relaxed);
    sharedMixedAt_.store(nanosecondsOf(now), std::memory_order_relaxed);
    sharedBufferFrames_.store(frames, std::memory_order_relaxed);
    sharedPlaying_.store(musicPlaying, std::memory_order_relaxed);
    sequence_.store(sequence + 2, std::memory_order_release);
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
        snapshot.mixedFrames = sharedMixedFrames_.load(std::memory_order_relaxed);
        snapshot.runStart = sharedRunStart_.load(std::memory_order_relaxed);
        snapshot.runMusic = sharedRunMusic_.load(std::memory_order_relaxed);
        snapshot.mixedAt = sharedMixedAt_.load(std::memory_order_relaxed);
        snapshot.bufferFrames = sharedBufferFrames_.load(std::memory_order_relaxed);
        snapshot.playing = sharedPlaying_.load(std::memory_order_relaxed);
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
    // earliest they could have been; no more than were mixed. The music's
    // run began at `runStart` of them, at its frame `runMusic`.
    const double deviceHeard =
        std::min(static_cast<double>(nanosecondsOf(now) - last.firstHeard) * 1e-9 - latencyBuffers_ * buffer,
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
