// The SDL backend's frame pacing, on made-up clock readings.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"

namespace {

using platform::sdl::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr auto kPeriod = milliseconds(16);
constexpr auto kTolerance = milliseconds(2);
const Clock::time_point kStart{std::chrono::seconds(100)};

TEST(SdlFramePacer, SpacesFramesOnePeriodApartWithoutDrift) {
    FramePacer pacer(kPeriod, kTolerance);
    EXPECT_EQ(pacer.wakeTime(kStart), kStart);
    // Each frame takes 3 ms of work; the wake times stay on the grid.
    EXPECT_EQ(pacer.wakeTime(kStart + milliseconds(3)), kStart + kPeriod);
    EXPECT_EQ(pacer.wakeTime(kStart + kPeriod + milliseconds(3)), kStart + 2 * kPeriod);
    EXPECT_EQ(pacer.wakeTime(kStart + 2 * kPeriod + milliseconds(5)), kStart + 3 * kPeriod);
}

TEST(SdlFramePacer, DoesNotSleepWhenTheDisplayAlreadyWaited) {
    FramePacer pacer(kPeriod, kTolerance);
    pacer.wakeTime(kStart);
    // A vertical blank held the frame until just before its time.
    const Clock::time_point now = kStart + kPeriod - milliseconds(1);
    EXPECT_EQ(pacer.wakeTime(now), now);
    // The schedule goes on from the deadline, not from the early present.
    EXPECT_EQ(pacer.wakeTime(now + milliseconds(3)), kStart + 2 * kPeriod);
}

TEST(SdlFramePacer, MakesUpASlightlyLateFrameButNotAStall) {
    FramePacer pacer(kPeriod, kTolerance);
    pacer.wakeTime(kStart);
    // Late by 4 ms: the next frame comes 12 ms later to keep the rate.
    EXPECT_EQ(pacer.wakeTime(kStart + kPeriod + milliseconds(4)), kStart + kPeriod + milliseconds(4));
    EXPECT_EQ(pacer.wakeTime(kStart + kPeriod + milliseconds(6)), kStart + 2 * kPeriod);
    // A stall of several frames: no burst of frames afterwards.
    const Clock::time_point stalled = kStart + 10 * kPeriod;
    EXPECT_EQ(pacer.wakeTime(stalled), stalled);
    EXPECT_EQ(pacer.wakeTime(stalled + milliseconds(1)), stalled + kPeriod);
}

TEST(SdlFramePacer, StartsAFreshScheduleAfterARestart) {
    FramePacer pacer(kPeriod, kTolerance);
    pacer.wakeTime(kStart);
    pacer.wakeTime(kStart + milliseconds(1));
    pacer.restart();
    const Clock::time_point resumed = kStart + milliseconds(5000);
    EXPECT_EQ(pacer.wakeTime(resumed), resumed);
    EXPECT_EQ(pacer.wakeTime(resumed + milliseconds(2)), resumed + kPeriod);
}

// Called back at each refresh of a display of the given rate for one
// simulated second: how many frames ran, and the shortest time between two.
struct RefreshRun {
    int frames = 0;
    Clock::duration shortestGap = Clock::duration::max();
};

RefreshRun runAtRefreshRate(double hertz) {
    FramePacer pacer(std::chrono::nanoseconds(1'000'000'000 / 60), kTolerance);
    RefreshRun run;
    Clock::time_point last{};
    const auto refresh = std::chrono::nanoseconds(static_cast<long long>(1e9 / hertz));
    for (Clock::time_point now = kStart; now < kStart + std::chrono::seconds(1); now += refresh) {
        if (!pacer.frameDue(now)) continue;
        if (run.frames > 0) run.shortestGap = std::min(run.shortestGap, now - last);
        last = now;
        ++run.frames;
    }
    return run;
}

TEST(SdlFramePacer, CalledAtEveryDisplayRefreshRunsSixtyFramesASecond) {
    // The browser calls once per refresh; the game's rate must not follow it.
    for (const double hertz : {60.0, 75.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hertz);
        const RefreshRun run = runAtRefreshRate(hertz);
        EXPECT_GE(run.frames, 59);
        EXPECT_LE(run.frames, 61);
        // Never two frames in a row at a fast display's successive refreshes.
        EXPECT_GT(run.shortestGap, std::chrono::nanoseconds(1'000'000'000 / 120));
    }
    // A display slower than the game's rate runs a frame at every refresh.
    EXPECT_EQ(runAtRefreshRate(50.0).frames, 50);
}

TEST(SdlFramePacer, FrameDueKeepsTheScheduleAndForgetsAStall) {
    FramePacer pacer(kPeriod, kTolerance);
    EXPECT_TRUE(pacer.frameDue(kStart));
    EXPECT_FALSE(pacer.frameDue(kStart + milliseconds(8)));
    // Within the tolerance of the deadline: due.
    EXPECT_TRUE(pacer.frameDue(kStart + kPeriod - milliseconds(1)));
    EXPECT_FALSE(pacer.frameDue(kStart + kPeriod + milliseconds(8)));
    EXPECT_TRUE(pacer.frameDue(kStart + 2 * kPeriod));
    // A stall: one frame, then a fresh schedule, no burst.
    const Clock::time_point stalled = kStart + 10 * kPeriod;
    EXPECT_TRUE(pacer.frameDue(stalled));
    EXPECT_FALSE(pacer.frameDue(stalled + milliseconds(1)));
    EXPECT_TRUE(pacer.frameDue(stalled + kPeriod));
}

}  // namespace
