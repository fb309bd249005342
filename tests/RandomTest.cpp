// The game's random generator: a fixed sequence for a fixed seed on every
// platform (replays depend on it), uniform draws, and the kit's randomInt.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/Kit.h"
#include "platform/Random.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

// The expected numbers come from an independent transcription of SplitMix64
// seeding and xoshiro256** (checked against SplitMix64's published first
// output for seed 0, 0xE220A8397B1DCDAF).
TEST(Random, AFixedSeedGivesAFixedSequence) {
    // The raw 64-bit outputs are pinned apart from uniform, so a failure here points to the
    // seeding or the step and not to the reduction to a range.
    platform::Random raw(1);
    EXPECT_EQ(raw.next(), 0xB3F2AF6D0FC710C5ULL);
    EXPECT_EQ(raw.next(), 0x853B559647364CEAULL);
    EXPECT_EQ(raw.next(), 0x92F89756082A4514ULL);

    struct Case {
        std::uint64_t seed;
        int max;
        std::vector<int> draws;
    };
    // The maximum itself can be drawn, as the 6 in the second row shows. The last row covers the
    // largest maximum an int can hold, together with seed 0.
    const Case cases[] = {
        {1, 15, {11, 8, 9, 6, 11, 2, 1, 6}},
        {12345, 6, {5, 0, 6, 0, 3, 0, 1, 2}},
        {0, INT_MAX, {1291202459, 1605832636, 221233742}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        platform::Random random(c.seed);
        for (int expected : c.draws) EXPECT_EQ(random.uniform(c.max), expected);
        // The generator has already moved on by several draws, so reseeding must replace its whole
        // state for the first number to come again.
        random.reseed(c.seed);
        EXPECT_EQ(random.uniform(c.max), c.draws.front()) << "reseeding restarts the sequence";
    }
}

TEST(Random, DrawsCoverZeroToMaxEvenly) {
    constexpr int kMax = 5;
    constexpr int kDraws = 60000;
    // One slot more than kMax, because both 0 and kMax can come out.
    std::array<int, kMax + 1> counts{};
    // With a fixed seed the counts are the same in each run, so this test cannot fail by chance.
    platform::Random random(7);
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.uniform(kMax);
        // These are ASSERTs because the value is used as an index right after them.
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kMax);
        ++counts[static_cast<std::size_t>(value)];
    }
    // 10000 expected per value; the standard deviation is about 91.
    for (int value = 0; value <= kMax; ++value) {
        SCOPED_TRACE(value);
        // 60000 / 6 is 10000, and the margin of 500 is more than five standard deviations.
        EXPECT_NEAR(counts[static_cast<std::size_t>(value)], kDraws / (kMax + 1), 500);
    }
}

TEST(Random, AMaximumOfZeroOrLessAlwaysGivesZero) {
    platform::Random random(99);
    for (int max : {0, -1, INT_MIN}) {
        SCOPED_TRACE(max);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(random.uniform(max), 0);
    }
}

TEST(Random, TheKitDrawsFromTheGeneratorSeededByReset) {
    // The 0 in the middle matters: the kit and the generator must agree on whether such a draw
    // uses up a number, or the draws after it would differ.
    const int maxima[] = {15, 3, 0, 6, 15, 1};
    for (std::uint64_t seed : {1ULL, 2024ULL}) {
        SCOPED_TRACE(seed);
        std::vector<int> first;
        hl::reset({.seed = seed, .keys = nullptr, .record = false});
        for (int max : maxima) first.push_back(platform::randomInt(max));

        // A separate generator with the same seed steps alongside the kit, one draw for one draw.
        // It is compared with the kit's first run and with the run after the second reset.
        platform::Random reference(seed);
        hl::reset({.seed = seed, .keys = nullptr, .record = false});
        for (std::size_t i = 0; i < std::size(maxima); ++i) {
            const int expected = reference.uniform(maxima[i]);
            EXPECT_EQ(first[i], expected);
            EXPECT_EQ(platform::randomInt(maxima[i]), expected) << "reset restarts the sequence";
        }
        EXPECT_EQ(platform::randomInt(0), 0);
        EXPECT_EQ(platform::randomInt(-3), 0);
    }
    // Puts the backend back to its default settings, so the last seed does not carry over into
    // other tests.
    hl::reset();
}
