// The gain after the SDL backend's mix: it fades out and in within its
// length, one small step per sample frame, from wherever it is. The dip that
// stops the music: the end of one buffer down to silence, the start of the
// next back up.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/GainRamp.h"
#include "platform/sdl/StopFade.h"

namespace {

using platform::sdl::GainRamp;
using platform::sdl::StopFade;

// A short ramp keeps the numbers easy to follow: the gain has the levels 0 to 8, and one frame
// moves it by one eighth.
constexpr int kLength = 8;

// One leg of a ramp's run: aim it, then step it `frames` times.
struct Leg {
    // The direction in which the ramp is aimed: true for full gain, false for silence.
    bool up;
    int frames;
};

struct Case {
    const char* what;
    bool startsFull;
    std::vector<Leg> legs;
    int endLevel;  // where the last leg leaves the gain
};

TEST(GainRamp, MovesOneStepPerFrameAndStopsAtEitherEnd) {
    // The legs of 5 * kLength run far past an end to show that the level stays there. The case
    // with a whole fade out holds silence for 4 more frames; if the level went on counting below 0
    // meanwhile, the 8 frames up would end at 4 instead of 8.
    const Case cases[] = {
        {"fades out within its length", true, {{false, kLength}}, 0},
        {"fades in within its length", false, {{true, kLength}}, kLength},
        {"stays silent while held down", false, {{false, 5 * kLength}}, 0},
        {"stays full while aimed up", true, {{true, 5 * kLength}}, kLength},
        {"turns back up halfway down", true, {{false, kLength / 2}, {true, kLength / 2}}, kLength},
        {"turns back down halfway up", false, {{true, 3}, {false, 3}}, 0},
        {"fades in after a whole fade out", true, {{false, kLength}, {false, 4}, {true, kLength}}, kLength},
        {"half a fade in leaves half the gain", false, {{true, kLength / 2}}, kLength / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GainRamp ramp(kLength, c.startsFull);
        for (const Leg& leg : c.legs) {
            // Aiming again halfway goes on from the level reached: 4 steps down from 8 and 4 up
            // end at 8 again.
            ramp.aim(leg.up);
            for (int frame = 0; frame < leg.frames; ++frame) {
                const int before = ramp.level();
                const int after = ramp.step();
                ASSERT_LE(std::abs(after - before), 1) << "a jump at frame " << frame;
                ASSERT_GE(after, 0);
                ASSERT_LE(after, kLength);
                ASSERT_TRUE(leg.up ? after >= before : after <= before) << "moved the wrong way at frame " << frame;
            }
        }
        EXPECT_EQ(ramp.level(), c.endLevel);
        EXPECT_EQ(ramp.silent(), c.endLevel == 0);
        // Full gain alone is not enough to pass: the ramp must also be aimed up, since one aimed
        // down is about to change the samples.
        EXPECT_EQ(ramp.passing(), c.endLevel == kLength && c.legs.back().up);
    }
}

TEST(GainRamp, ALengthBelowOneIsOneFrame) {
    // Zero and negative lengths are raised to 1, so a single step takes the gain from full to
    // silence.
    for (int length : {0, -5}) {
        GainRamp ramp(length, true);
        EXPECT_EQ(ramp.length(), 1);
        ramp.aim(false);
        EXPECT_EQ(ramp.step(), 0);
    }
}

// Interleaved stereo frames whose samples all hold `value`.
template <typename Sample>
std::vector<Sample> steadySound(int frames, Sample value) {
    // Stereo needs two samples for each frame, so frame f has its left sample at 2 * f and its
    // right one at 2 * f + 1.
    return std::vector<Sample>(static_cast<std::size_t>(frames) * 2, value);
}

TEST(GainRamp, FadesSamplesOutSmoothlyAndBothChannelsAlike) {
    constexpr std::int16_t kLoud = 30000;
    GainRamp ramp(kLength, true);
    ramp.aim(false);
    // Four frames more than the ramp's length show that the sound stays silent once the fade is
    // over.
    std::vector<std::int16_t> sound = steadySound<std::int16_t>(kLength + 4, kLoud);
    ramp.apply(sound.data(), kLength + 4, 2);
    for (int frame = 0; frame < kLength + 4; ++frame) {
        SCOPED_TRACE(frame);
        const std::int16_t left = sound[static_cast<std::size_t>(frame) * 2];
        EXPECT_EQ(sound[static_cast<std::size_t>(frame) * 2 + 1], left);
        const int previous = frame == 0 ? kLoud : sound[static_cast<std::size_t>(frame - 1) * 2];
        EXPECT_LE(left, previous);
        // One step is 30000 / 8 = 3750; the extra 1 leaves room for rounding to whole samples.
        EXPECT_LE(previous - left, kLoud / kLength + 1) << "a step larger than 1/length of full";
        // The ramp steps before it scales, so frame 0 is already one step down and the eighth
        // frame, index 7, is silent.
        if (frame >= kLength - 1) {
            EXPECT_EQ(left, 0);
        }
    }
    EXPECT_TRUE(ramp.silent());
}

TEST(GainRamp, PassesFullSoundUntouchedAndSilencesHeldSound) {
    // Neither ramp here is aimed: one that starts full has to stay full, and one that starts
    // silent has to stay silent.
    GainRamp full(kLength, true);
    std::vector<std::int16_t> loud = steadySound<std::int16_t>(16, -12345);
    full.apply(loud.data(), 16, 2);
    EXPECT_EQ(loud, steadySound<std::int16_t>(16, -12345));

    GainRamp held(kLength, false);
    std::vector<float> sound = steadySound<float>(16, 0.75f);
    held.apply(sound.data(), 16, 2);
    EXPECT_EQ(sound, steadySound<float>(16, 0.0f));
}

TEST(GainRamp, FadesFloatSamplesInToFull) {
    GainRamp ramp(kLength, false);
    ramp.aim(true);
    std::vector<float> sound = steadySound<float>(kLength, 1.0f);
    ramp.apply(sound.data(), kLength, 2);
    // The first frame already has one step of gain, 1 / 8, and the eighth has all of it. A fade in
    // thus ends within a buffer of just its own length.
    EXPECT_FLOAT_EQ(sound.front(), 1.0f / kLength);
    EXPECT_FLOAT_EQ(sound.back(), 1.0f);
    EXPECT_TRUE(ramp.passing());
}

// The fade keeps its state between two buffers: close() leaves it no longer passing, and open() on
// the following buffer brings it back. The calls have to come in that order.
TEST(StopFade, DipsTheBuffersEndToSilenceAndTheNextOnesStartBackToFull) {
    struct DipCase {
        const char* what;
        int length;
        int frames;
        std::vector<std::int16_t> closed;  // one channel of the buffer closed
        std::vector<std::int16_t> opened;  // of the buffer after it
    };
    // A steady 1200 in both channels.
    const DipCase cases[] = {
        {"the last frames of a long buffer", 4, 8, {1200, 1200, 1200, 1200, 900, 600, 300, 0},
         {300, 600, 900, 1200, 1200, 1200, 1200, 1200}},
        {"a buffer as long as the fade", 4, 4, {900, 600, 300, 0}, {300, 600, 900, 1200}},
        {"a buffer shorter than the fade: all of it", 4, 3, {800, 400, 0}, {400, 800, 1200}},
        {"one frame", 4, 1, {0}, {1200}},
    };
    for (const DipCase& c : cases) {
        SCOPED_TRACE(c.what);
        StopFade fade(c.length);
        EXPECT_TRUE(fade.passing());
        std::vector<std::int16_t> first = steadySound<std::int16_t>(c.frames, 1200);
        fade.close(first.data(), c.frames, 2);
        EXPECT_FALSE(fade.passing());
        std::vector<std::int16_t> second = steadySound<std::int16_t>(c.frames, 1200);
        fade.open(second.data(), c.frames, 2);
        EXPECT_TRUE(fade.passing());
        // Both channels are compared with the same expected value, so a fade that stepped per
        // sample instead of per frame would show here.
        for (int frame = 0; frame < c.frames; ++frame) {
            const auto at = static_cast<std::size_t>(frame);
            EXPECT_EQ(first[2 * at], c.closed[at]) << "closing, frame " << frame;
            EXPECT_EQ(first[2 * at + 1], c.closed[at]) << "closing, frame " << frame;
            EXPECT_EQ(second[2 * at], c.opened[at]) << "opening, frame " << frame;
            EXPECT_EQ(second[2 * at + 1], c.opened[at]) << "opening, frame " << frame;
        }
    }
}

}  // namespace
