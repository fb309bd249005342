// How far the music has been heard, from the mixer's buffers, on made-up
// clock readings.

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdl/MusicClock.h"

namespace {

using platform::sdl::MusicClock;
using Clock = MusicClock::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr int kRate = 48000;
constexpr int kBuffer = 1200;  // 25 ms at 48 kHz
constexpr auto kBufferTime = milliseconds(25);
const Clock::time_point kStart{std::chrono::seconds(50)};

// Mixes `count` buffers, one every `every`, from `at`; returns the time of
// the last one.
Clock::time_point mixBuffers(MusicClock& clock, Clock::time_point at, int count, bool playing,
                             Clock::duration every = kBufferTime) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) at += every;
        clock.mixed(kBuffer, playing, at);
    }
    return at;
}

TEST(SdlMusicClock, CountsTheMusicMixedAndHeardOneBufferLater) {
    MusicClock clock(kRate);
    EXPECT_FALSE(clock.heardSeconds(kStart)) << "nothing mixed yet";
    clock.start();
    // The first buffer of music, mixed at kStart, is heard from one buffer later.
    mixBuffers(clock, kStart, 1, true);
    EXPECT_NEAR(*clock.heardSeconds(kStart + milliseconds(10)), -0.015, 1e-6);
    // Forty more: the last one begins a second into the music and is heard
    // from 25 ms after it was mixed.
    const Clock::time_point last = mixBuffers(clock, kStart + kBufferTime, 40, true);
    EXPECT_NEAR(*clock.heardSeconds(last + milliseconds(5)), 1.0 - 0.020, 1e-6);
    EXPECT_NEAR(*clock.heardSeconds(last + milliseconds(30)), 1.0 + 0.005, 1e-6);
    // At most what has been mixed, however late the next buffer is.
    EXPECT_NEAR(*clock.heardSeconds(last + milliseconds(70)), 41 * 0.025, 1e-6);
}

// A sound server (PulseAudio) takes each buffer as it is mixed: with no
// output latency the music is heard from the moment it is mixed.
TEST(SdlMusicClock, WithoutOutputLatencyIsHeardAsMixed) {
    MusicClock clock(kRate);
    clock.setLatencyBuffers(0);
    clock.start();
    const Clock::time_point last = mixBuffers(clock, kStart, 41, true);
    EXPECT_NEAR(*clock.heardSeconds(last + milliseconds(5)), 1.0 + 0.005, 1e-6);
}

// A sound server that queues a quarter of a second (PulseAudio at a
// stream's start) has the mixer fill ten buffers at once, then one whenever
// one has been played: the music is heard from when the first was mixed,
// not ten buffers on. A mixer late beyond what was queued (an underrun)
// delays what follows, and the clock with it.
TEST(SdlMusicClock, FollowsTheDeviceNotTheBurstsOfMixing) {
    MusicClock clock(kRate);
    mixBuffers(clock, kStart - std::chrono::seconds(2), 80, false);  // the title, no music
    clock.start();
    const Clock::time_point begun = kStart;
    mixBuffers(clock, begun, 10, true, Clock::duration::zero());
    // Then one a buffer's time after each of the queued ones is played.
    Clock::time_point at = mixBuffers(clock, begun + kBufferTime, 40, true);
    EXPECT_NEAR(*clock.heardSeconds(at), std::chrono::duration<double>(at - begun).count() - 0.025, 1e-6);
    // The mixer 300 ms late, the device long out of music: 300 ms less the
    // ten buffers it had queued are heard later.
    at = mixBuffers(clock, at + milliseconds(300), 1, true);
    at = mixBuffers(clock, at + kBufferTime, 5, true);
    EXPECT_NEAR(*clock.heardSeconds(at), std::chrono::duration<double>(at - begun).count() - 0.025 - 0.050, 1e-6);
}

// A sound server with a queue of its own asks for every buffer 20 to 35 ms
// before it is heard, never just in time, after the first. When it runs dry
// (its own underrun), everything after is heard later, though no buffer, or
// only the first after it, is asked for late: the clock follows within a
// second and a quarter. Neither the queue's pattern nor a buffer asked for late now
// and then, with nothing heard later, moves it.
TEST(SdlMusicClock, FollowsAnUnderrunBehindASoundServersQueue) {
    struct Case {
        const char* name;
        Clock::duration underrun;     // from buffer 400 on
        std::vector<int> askedLate;  // asked only 5 ms before heard
    };
    const Case cases[] = {
        {"the mixer on time: no bound above the line", milliseconds(10), {}},
        {"the mixer late: one bound above the line by part of it", milliseconds(45), {400}},
        {"no underrun, a buffer asked for late in two half seconds in a row", milliseconds(0), {400, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicClock clock(kRate);
        clock.setLatencyBuffers(0);
        clock.start();
        const auto heardFrom = [&](int n) { return kStart + n * kBufferTime + (n >= 400 ? c.underrun : Clock::duration()); };
        const auto asked = [&](int n) {
            if (n == 0) return kStart;
            if (std::find(c.askedLate.begin(), c.askedLate.end(), n) != c.askedLate.end()) {
                return heardFrom(n) - milliseconds(5);
            }
            return heardFrom(n) - milliseconds(20) - microseconds(3000 * (n % 6));
        };
        const auto expectFollowed = [&](int last) {
            const std::optional<double> heard = clock.heardSeconds(heardFrom(last) + milliseconds(5));
            ASSERT_TRUE(heard.has_value()) << "after buffer " << last;
            EXPECT_NEAR(*heard, last * 0.025 + 0.005, 0.0005) << "after buffer " << last;
        };
        int n = 0;
        for (; n < 400; ++n) clock.mixed(kBuffer, true, asked(n));
        expectFollowed(399);
        for (; n < 450; ++n) clock.mixed(kBuffer, true, asked(n));  // 1.25 s after the underrun
        expectFollowed(449);
        for (; n < 1600; ++n) clock.mixed(kBuffer, true, asked(n));
        expectFollowed(1599);
    }
}

// A device whose clock runs a little fast or slow asks for its buffers at
// its own pace: what is heard follows that pace, not the steady clock's
// (0.05 % is 10 ms after 20 s). A sound server that first fills a queue
// of four buffers at once does not mislead it: the pace is judged from
// the buffers after that.
TEST(SdlMusicClock, FollowsADevicesOwnPace) {
    struct Case {
        double pace;
        int queued;  // buffers mixed ahead of the one playing
    };
    for (const Case c : {Case{1.0005, 1}, Case{0.9995, 1}, Case{1.0005, 4}, Case{0.9995, 4}}) {
        SCOPED_TRACE(testing::Message() << "pace " << c.pace << ", queue " << c.queued);
        MusicClock clock(kRate);
        clock.start();
        const std::chrono::duration<double> buffer = std::chrono::duration<double>(0.025) / c.pace;
        // Buffer i is heard from one buffer after the start plus i buffers
        // of the device's time, and mixed as the queue before it empties.
        Clock::time_point at;
        for (int i = 0; i < 800; ++i) {
            at = kStart + std::chrono::duration_cast<Clock::duration>(buffer * std::max(i - (c.queued - 1), 0));
            clock.mixed(kBuffer, true, at);
        }
        const Clock::time_point asked = at + milliseconds(10);
        const double heard = (std::chrono::duration<double>(asked - kStart) - buffer).count() * c.pace;
        EXPECT_NEAR(*clock.heardSeconds(asked), heard, 0.0005);
    }
}

// A browser tells when each buffer it asks for is played: late by however
// long the page took to ask. After a stall of the page it asks for all the
// buffers due meanwhile at once, each told as played a buffer on; the music
// of all but the last is never heard, and the music goes on at its place in
// time, not a stall later. A buffer the page never asked for leaves its
// slot silent and the music a buffer later from then on.
TEST(SdlMusicClock, FollowsTheTimesADeviceTellsAtTheirEarliest) {
    MusicClock clock(kRate);
    clock.setLatencyBuffers(1);  // the output's latency is in the times told
    clock.start();
    // Slot n of the device is heard from kStart + 40 ms + n buffers; the
    // page is asked for its buffer when slot n - 1 begins, up to 9 ms late.
    const auto slot = [](int n) { return kStart + milliseconds(40) + n * kBufferTime; };
    const auto lateness = [](int n) { return microseconds(1000 * ((n * 7) % 10)); };
    const auto ask = [&](int mixed, int n) {
        clock.mixed(kBuffer, true, slot(n - 1) + lateness(n), slot(n) + lateness(n));
        return mixed + 1;
    };
    int mixed = 0;
    while (mixed < 80) mixed = ask(mixed, mixed);
    EXPECT_NEAR(*clock.heardSeconds(slot(79) + milliseconds(10)), 79 * 0.025 + 0.010, 1e-6);

    // Stalled from the start of slot 79 to 2 ms into slot 91: thirteen
    // buffers asked for then, the last of them heard in slot 92.
    const Clock::time_point after = slot(91) + milliseconds(2);
    while (mixed < 93) {
        clock.mixed(kBuffer, true, after, after + kBufferTime);
        ++mixed;
    }
    EXPECT_NEAR(*clock.heardSeconds(slot(92) + milliseconds(10)), 92 * 0.025 + 0.010, 1e-6);

    // Slot 93 never asked for: buffer k is heard in slot k + 1 from then on,
    // which the clock follows once the earlier times are a second old.
    while (mixed < 160) mixed = ask(mixed, mixed + 1);
    EXPECT_NEAR(*clock.heardSeconds(slot(160) + milliseconds(10)), 159 * 0.025 + 0.010, 1e-6);
}

TEST(SdlMusicClock, KnowsNothingWithoutMusicOrBuffers) {
    struct Case {
        const char* name;
        bool playing;
        Clock::duration askedAfter;
        bool known;
    };
    const Case cases[] = {
        {"playing, asked soon", true, milliseconds(20), true},
        {"not playing (stopped, paused, no music)", false, milliseconds(20), false},
        {"buffers stopped coming (a device lost)", true, milliseconds(150), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicClock clock(kRate);
        clock.start();
        const Clock::time_point last = mixBuffers(clock, kStart, 10, c.playing);
        EXPECT_EQ(clock.heardSeconds(last + c.askedAfter).has_value(), c.known);
    }
}

TEST(SdlMusicClock, PausedMusicGoesOnFromWhereItStopped) {
    MusicClock clock(kRate);
    clock.start();
    Clock::time_point at = mixBuffers(clock, kStart, 20, true);
    at = mixBuffers(clock, at + kBufferTime, 200, false);  // five seconds paused
    EXPECT_FALSE(clock.heardSeconds(at));
    at = mixBuffers(clock, at + kBufferTime, 4, true);
    // 24 buffers of music mixed; the last, 23 buffers in, is heard from 25 ms on.
    EXPECT_NEAR(*clock.heardSeconds(at + kBufferTime), 23 * 0.025, 1e-6);
}

TEST(SdlMusicClock, MusicMovedWhilePausedGoesOnFromThere) {
    // Paused half a second in, the music is moved back to where it was heard
    // (0.45 s): the mixer, ahead by a buffer and the fade, counts from there.
    MusicClock clock(kRate);
    clock.start();
    Clock::time_point at = mixBuffers(clock, kStart, 20, true);
    at = mixBuffers(clock, at + kBufferTime, 4, false);
    clock.moveTo(0.45);
    at = mixBuffers(clock, at + kBufferTime, 4, false);
    at = mixBuffers(clock, at + kBufferTime, 1, true);
    EXPECT_NEAR(*clock.heardSeconds(at + kBufferTime), 0.45, 1e-4);
}

TEST(SdlMusicClock, AStartCountsFromTheNextBuffer) {
    MusicClock clock(kRate);
    clock.start();
    Clock::time_point at = mixBuffers(clock, kStart, 100, true);
    clock.start();
    EXPECT_FALSE(clock.heardSeconds(at)) << "the old count no longer holds";
    at = mixBuffers(clock, at + kBufferTime, 2, true);
    EXPECT_NEAR(*clock.heardSeconds(at + kBufferTime), 0.025, 1e-6);
}

TEST(SdlMusicClock, IsNotTrustedWhenItDoesNotKeepTimeWithTheSteadyClock) {
    struct Case {
        const char* name;
        Clock::duration every;
        bool trusted;
    };
    const Case cases[] = {
        {"on time", kBufferTime, true},
        {"0.4 % slow (SDL's disk driver)", microseconds(25100), true},
        {"10 % slow", microseconds(27500), false},
        // Each buffer late enough to pass for an underrun's step.
        {"at half speed", milliseconds(50), false},
        // Mixed faster than it could be played: buffers queued ahead, heard
        // at about the steady clock's pace (a device's own pace is followed
        // only within 0.2 %).
        {"10 % fast", microseconds(22500), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MusicClock clock(kRate);
        clock.start();
        Clock::time_point at = kStart;
        bool trusted = true;
        // Three seconds, asked after every buffer.
        for (int i = 0; i < 120; ++i) {
            at = mixBuffers(clock, at + c.every, 1, true);
            trusted = clock.heardSeconds(at + milliseconds(1)).has_value();
        }
        EXPECT_EQ(trusted, c.trusted);
    }
}

}  // namespace
