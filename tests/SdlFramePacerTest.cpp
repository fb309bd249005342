// The SDL backend's frame pacing, on made-up clock readings.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlWindow.h"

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


// ---- Following the music ------------------------------------------------------

// A game loop on a made-up clock: each frame takes `work`, a vertical blank
// (when `refreshHz` is not 0) holds each present until the next refresh, and
// the music started with frame 0 is heard from `latency` after it, at
// `musicRate` times real time. Every shown frame's offset from the moment
// the music reached it is kept.
struct MusicRun {
    double refreshHz = 0;
    /// Whether presents wait for the refresh the pacer is told of (a
    /// renderer may say they do, and not).
    bool presentsWait = true;
    std::chrono::microseconds work{1000};
    /// Further work of a shown frame on a beat (the Timeline's step).
    std::chrono::microseconds beatWork{0};
    /// The present's own work (copying the picture) before it waits.
    std::chrono::microseconds presentWork{0};
    /// A present this much slower once every `slowPresentEvery` frames (a
    /// busy display server), on no beat.
    std::chrono::microseconds slowPresent{0};
    int slowPresentEvery = 0;
    std::chrono::microseconds latency{0};
    double musicRate = 1.0;
    bool music = true;
    /// Readings alternately this much early and late (a mixer called in
    /// pairs of buffers).
    std::chrono::microseconds jitter{0};
    /// Frame number -> extra time that frame's work takes (a stall).
    std::vector<std::pair<int, std::chrono::milliseconds>> stalls{};
    /// Frame number after which the game pauses for `pauseFor`, the music
    /// with it (it goes on `musicAheadOnResume` further than the frame, its fade).
    int pauseAfter = -1;
    std::chrono::milliseconds pauseFor{0};
    std::chrono::milliseconds musicAheadOnResume{0};

    struct Shown {
        int frame;
        double offsetMs;  ///< shown minus heard; > 0: late
        double atSeconds;
    };
    std::vector<Shown> shown{};
    /// Every frame on a beat (where the Timeline steps), first seen when it
    /// or a later frame is shown.
    std::vector<Shown> beats{};
    int frames = 0;
    int longestUnshownRun = 0;

    void run(double seconds) {
        const auto period = std::chrono::nanoseconds(1'000'000'000 / 60);
        FramePacer pacer(period, kTolerance);
        if (refreshHz > 0) pacer.setDisplayRefresh(std::chrono::nanoseconds(static_cast<long long>(1e9 / refreshHz)));
        Clock::time_point now = kStart;
        // Where the music's time 0 is on the steady clock, moved by pauses.
        Clock::time_point musicZero = kStart + latency;
        int readings = 0;
        auto heardFrames = [&](Clock::time_point at) -> std::optional<double> {
            if (!music) return std::nullopt;
            const auto off = ++readings % 2 == 0 ? jitter : -jitter;
            return std::chrono::duration<double>(at + off - musicZero).count() * musicRate * 60.0;
        };
        int unshownRun = 0;
        std::optional<int> unseenBeat;
        // The title's frames ran before: the schedule is under way.
        pacer.wakeTime(kStart - period);
        for (int frame = 0; now < kStart + std::chrono::duration<double>(seconds); ++frame) {
            const bool shows = pacer.showsNext();
            now += work;
            for (const auto& [at, extra] : stalls) {
                if (at == frame) now += extra;
            }
            if (frame == 0) pacer.startMusic();
            if (shows && frame % 30 == 0) now += beatWork;
            if (shows) {
                pacer.presenting(now);
                now += presentWork;
                if (slowPresentEvery > 0 && frame % slowPresentEvery == 15) now += slowPresent;
                if (refreshHz > 0 && presentsWait) {
                    const auto refresh = std::chrono::duration<double>(1.0 / refreshHz);
                    const double ticks = std::ceil(std::chrono::duration<double>(now - kStart) / refresh);
                    now = kStart + std::chrono::duration_cast<Clock::duration>(refresh * ticks);
                }
                pacer.presented(now);
                // When the music reached a frame's number.
                const auto shownFor = [&](int number) {
                    const Clock::time_point heardAt =
                        musicZero + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(number / 60.0 / musicRate));
                    return Shown{number, std::chrono::duration<double, std::milli>(now - heardAt).count(),
                                 std::chrono::duration<double>(now - kStart).count()};
                };
                shown.push_back(shownFor(frame));
                if (unseenBeat) beats.push_back(shownFor(*unseenBeat));
                if (frame % 30 == 0) beats.push_back(shownFor(frame));
                unseenBeat.reset();
                unshownRun = 0;
            } else {
                longestUnshownRun = std::max(longestUnshownRun, ++unshownRun);
                if (frame % 30 == 0) unseenBeat = frame;
            }
            ++frames;
            const Clock::time_point wake = pacer.wakeTime(now, heardFrames(now));
            now = std::max(now, wake);
            if (frame == pauseAfter) {
                now += pauseFor;
                musicZero += pauseFor - musicAheadOnResume;
                pacer.restart();
            }
        }
    }

    /// The largest offset of a shown frame (or of a beat) from `from`
    /// seconds on, in ms.
    double largestOffsetFrom(double from, bool onBeats = false) const {
        double largest = 0;
        for (const Shown& s : onBeats ? beats : shown) {
            if (s.atSeconds >= from) largest = std::max(largest, std::abs(s.offsetMs));
        }
        return largest;
    }
};

TEST(SdlFramePacer, FollowsTheMusic) {
    struct Case {
        const char* name;
        MusicRun run;
        double settledAfter;  ///< seconds
        double within;        ///< ms
    };
    const Case cases[] = {
        {"two buffers of output latency", MusicRun{.latency = std::chrono::microseconds(46'000)}, 0.5, 1},
        {"music 0.4 % fast", MusicRun{.musicRate = 1.004}, 0.5, 1},
        {"music 0.4 % slow (a slow sound card)", MusicRun{.musicRate = 0.996}, 0.5, 1},
        {"readings 12 ms early and late in turn", MusicRun{.jitter = std::chrono::microseconds(12'000)}, 0.5, 3},
        {"59.94 Hz vertical blank", MusicRun{.refreshHz = 59.94}, 0.5, 9},
        {"144 Hz vertical blank", MusicRun{.refreshHz = 144}, 0.5, 5},
        {"60 Hz vertical blank", MusicRun{.refreshHz = 60}, 0.5, 9},
        {"59.94 Hz vertical blank, each present copying for 1.5 ms before it waits",
         MusicRun{.refreshHz = 59.94, .presentWork = std::chrono::microseconds(1500)}, 0.5, 9},
        {"59.94 Hz vertical blank, the frames on a beat 2 ms longer to draw",
         MusicRun{.refreshHz = 59.94, .beatWork = std::chrono::microseconds(2000)}, 0.5, 9},
        {"a renderer that says presents wait for a 60 Hz blank, and they do not",
         MusicRun{.refreshHz = 60, .presentsWait = false}, 0.5, 1},
        {"the same, a present 5 ms slow every 5 s (the slow one itself 5 ms late)",
         MusicRun{.refreshHz = 60, .presentsWait = false, .slowPresent = std::chrono::microseconds(5000),
                  .slowPresentEvery = 300},
         0.5, 5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicRun run = c.run;
        run.run(120);
        EXPECT_LE(run.largestOffsetFrom(c.settledAfter), c.within);
        EXPECT_LE(run.largestOffsetFrom(c.settledAfter, true), c.within) << "a step";
        // Every frame of the music's time ran, none twice.
        EXPECT_NEAR(run.frames, 120 * 60 * run.musicRate, 2);
    }
}

TEST(SdlFramePacer, CatchesUpAfterAStallWithFramesRunUnseen) {
    using std::chrono::milliseconds;
    MusicRun run;
    for (int i = 1; i <= 5; ++i) run.stalls.emplace_back(i * 600, milliseconds(300));
    run.run(70);
    // Back on the music within half a second of each stall.
    for (int i = 1; i <= 5; ++i) {
        const double after = i * 10.0 + 0.3 + 0.5;
        double largest = 0;
        for (const auto& s : run.shown) {
            if (s.atSeconds >= after && s.atSeconds < (i + 1) * 10.0) largest = std::max(largest, std::abs(s.offsetMs));
        }
        EXPECT_LE(largest, 1.0) << "stall " << i;
    }
    EXPECT_NEAR(run.frames, 70 * 60, 2) << "no time is lost";
    EXPECT_EQ(run.longestUnshownRun, FramePacer::kCatchUpBurst) << "a shown frame at least every so often";
}

TEST(SdlFramePacer, SkipsWholeBeatsAfterALongStall) {
    MusicRun run;
    run.stalls.emplace_back(600, std::chrono::milliseconds(4100));
    run.run(30);
    // 4.1 s behind: 4 s (eight beats) skipped, 0.1 s caught up: the frames
    // are on a beat again, eight beats further on.
    double largest = 0;
    for (const auto& s : run.shown) {
        if (s.atSeconds < 15.5) continue;
        const double beats = 500.0;
        largest = std::max(largest, std::abs(std::remainder(s.offsetMs, beats)));
    }
    EXPECT_LE(largest, 1.0);
    EXPECT_NEAR(run.frames, 30 * 60 - 240, 2);
}

TEST(SdlFramePacer, ResumesOnTheMusicAfterAPause) {
    MusicRun run;
    run.pauseAfter = 900;
    run.pauseFor = std::chrono::milliseconds(5000);
    run.musicAheadOnResume = std::chrono::milliseconds(20);  // the fade out
    run.run(40);
    EXPECT_LE(run.largestOffsetFrom(20.5), 1.0);
}

TEST(SdlFramePacer, WithoutMusicKeepsTheSteadyClock) {
    MusicRun run;
    run.music = false;
    run.stalls.emplace_back(300, std::chrono::milliseconds(300));
    run.run(10);
    // A stall's time is not made up without music: 18 frames fewer.
    EXPECT_NEAR(run.frames, 600 - 18, 2);
    EXPECT_EQ(run.longestUnshownRun, 0);
}

// The browser's loop: called back at every refresh of a display of `hertz`,
// each call runs frames while one is due (12 at most), the music heard from
// `latency` after the game's start. Every call that runs a frame must show
// one, or the picture stands still for that refresh while the game goes on.
TEST(SdlFramePacer, CalledAtEveryRefreshWithMusicEachCallShowsItsLastFrame) {
    struct Case {
        double hertz;
        std::chrono::microseconds latency;
    };
    const Case cases[] = {{60, std::chrono::microseconds(0)},      {60, std::chrono::microseconds(5000)},
                          {60, std::chrono::microseconds(12'000)}, {59.94, std::chrono::microseconds(3000)},
                          {144, std::chrono::microseconds(0)},     {144, std::chrono::microseconds(9000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hertz << " Hz, music heard " << c.latency.count() << " us late");
        const auto period = std::chrono::nanoseconds(1'000'000'000 / 60);
        const auto refresh = std::chrono::nanoseconds(static_cast<long long>(1e9 / c.hertz));
        FramePacer pacer(period, kTolerance);
        pacer.setDisplayRefresh(refresh);
        const Clock::time_point musicZero = kStart + c.latency;
        int frames = 0;
        int callsShowingNothing = 0;
        for (Clock::time_point now = kStart; now < kStart + std::chrono::seconds(10); now += refresh) {
            const double heard = std::chrono::duration<double>(now - musicZero).count() * 60.0;
            bool ran = false;
            bool lastShown = false;
            for (int turn = 0; turn < 12 && pacer.frameDue(now, heard); ++turn) {
                if (frames++ == 0) pacer.startMusic();
                ran = true;
                lastShown = pacer.showsNext();
                if (lastShown) {
                    pacer.presenting(now + std::chrono::milliseconds(1));
                    pacer.presented(now + std::chrono::milliseconds(1));
                }
            }
            if (ran && !lastShown) ++callsShowingNothing;
        }
        EXPECT_EQ(callsShowingNothing, 0);
        EXPECT_NEAR(frames, 600, 2);
    }
}

// The frame that starts the music waits until the music's first sample is
// heard: it looks again while there is no reading (no buffer mixed yet) or
// the music is still ahead, and no further; frames not paced never wait.
TEST(SdlMusicStart, TheFirstFrameOfTheMusicWaitsUntilItIsHeard) {
    const std::vector<std::optional<double>> readings{std::nullopt, std::nullopt, -0.06, 0.0, 5.0};
    std::size_t asked = 0;
    const auto heard = [&] { return readings[std::min(asked++, readings.size() - 1)]; };
    platform::sdl::SdlWindow window;
    window.awaitMusicHeard(heard);
    EXPECT_EQ(asked, 4u);

    asked = 0;
    window.setPaced(false);
    window.awaitMusicHeard(heard);
    EXPECT_EQ(asked, 0u);
}

}  // namespace
