/*
 * Expands a seed into four state words, steps them for raw bits and scales those to a range. Each
 * draw changes the state, so the order and number of calls decide all later results.
 */
#include "platform/Random.h"

namespace platform {
namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
    for (auto& word : state_) word = splitMix64(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::uniform(int max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= 0) return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(max) + 1;
    unsigned __int128 m = static_cast<unsigned __int128>(next()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        // This is 2^64 mod `bound`, by unsigned wraparound. For `max` 2, `bound` is 3 and the
        // threshold 1: only a low half of 0 is redrawn.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(next()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<int>(m >> 64);
}

}  // namespace platform
