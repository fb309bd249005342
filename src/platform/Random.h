#pragma once
// The game's random generator: the same numbers on every platform and
// standard library for the same seed.
//
// Algorithm (fixed; recorded replays depend on it):
// - seeding: the 64-bit seed is fed through SplitMix64 four times to fill the
//   256-bit state of xoshiro256**;
// - `next()`: one xoshiro256** step (64 bits);
// - `uniform(max)`: an int in 0..max without modulo bias, by Lemire's
//   multiply-and-reject method on 64-bit draws with bound = max + 1.

#include <cstdint>

namespace platform {

/// The generator behind `randomInt` in both backends.
class Random {
public:
    /// Starts the sequence of `seed`.
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    /// Restarts the sequence from `seed`.
    void reseed(std::uint64_t seed);
    /// The next 64 raw bits.
    std::uint64_t next();
    /// A uniformly drawn int from 0 to `max` inclusive; 0 when `max` <= 0.
    int uniform(int max);

private:
    std::uint64_t state_[4] = {};
};

}  // namespace platform
