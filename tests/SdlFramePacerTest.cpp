// The SDL backend's frame pacing, on made-up clock readings.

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

}  // namespace
