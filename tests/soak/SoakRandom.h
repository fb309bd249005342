#pragma once
// The soak's own random numbers: which keys to press, which player to play
// with. Separate from the game's generator, so that a run is fixed by its
// seed alone and the game sees only the keys.

#include <cstdint>

namespace soak {

/// SplitMix64: a fixed algorithm, the same sequence on every platform.
class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : state_(seed) {}

    /// The next 64 random bits.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// A number from 0 to n - 1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    /// A number from low to high inclusive.
    int between(int low, int high) { return low + below(high - low + 1); }
    /// True with a chance of one in n.
    bool oneIn(int n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

/// A seed drawn from `seed` and `salt`, far from the seeds of other salts.
inline std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t salt) {
    SoakRandom random(seed ^ (salt * 0xD1B54A32D192ED03ULL));
    return random.next();
}

}  // namespace soak
