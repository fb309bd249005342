#pragma once
// Per-key hold counters: how many consecutive updates each game key has been
// down.

#include <array>
#include <cstdint>

#include "platform/Kit.h"

/// One hold counter per game key. A counter of 1 is a fresh press, n > 1 a
/// key held for n updates, 0 a key that is up.
class KeyCounters {
public:
    /// Value `reset` gives every counter: a key already held then counts on
    /// from 100 and is not mistaken for a fresh press.
    static constexpr std::int32_t kGuard = 99;

    /// Sets every counter to `kGuard`.
    void reset();
    /// Reads the game keys once: a key that is down counts up, one that is
    /// up goes back to 0.
    void update();
    /// The counter of `key`.
    std::int32_t operator[](platform::GameKey key) const { return counters_[index(key)]; }
    /// Sets one counter; for tests and owners that seed a state.
    void set(platform::GameKey key, std::int32_t value) { counters_[index(key)] = value; }

private:
    static std::size_t index(platform::GameKey key) { return static_cast<std::size_t>(key); }
    std::array<std::int32_t, platform::kGameKeyCount> counters_{};
};
