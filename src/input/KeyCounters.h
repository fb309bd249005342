#pragma once
// Per-key hold counters: how many consecutive updates each game key has been
// down.

#include <array>
#include <cstdint>

#include "platform/GameKeys.h"

/// One hold counter per game key. A counter of 1 is a fresh press, n > 1 a
/// key held for n updates, 0 a key that is up.
class KeyCounters {
public:
    /// Value `reset` gives every counter: a key already held then counts on
    /// from 100 and is not mistaken for a fresh press.
    static constexpr std::int32_t kGuard = 99;

    /// Sets every counter to `kGuard`.
    void reset() { counters_.fill(kGuard); }
    /// Takes one frame's keys: a key that is down counts up, one that is up
    /// goes back to 0.
    void update(platform::GameKeys keys) {
        for (std::size_t i = 0; i < counters_.size(); ++i) {
            counters_[i] = keys.held(static_cast<platform::GameKey>(i)) ? counters_[i] + 1 : 0;
        }
    }
    /// The counter of `key`.
    std::int32_t operator[](platform::GameKey key) const { return counters_[static_cast<std::size_t>(key)]; }
    /// Whether `key` was pressed afresh at the last update.
    bool pressed(platform::GameKey key) const { return (*this)[key] == 1; }
    /// Sets one counter; for owners and tests that seed a state.
    void set(platform::GameKey key, std::int32_t value) { counters_[static_cast<std::size_t>(key)] = value; }

private:
    std::array<std::int32_t, platform::kGameKeyCount> counters_{};
};
