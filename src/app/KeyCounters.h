#pragma once
// Per-key hold counters: how many consecutive updates each key has been down.

#include <array>
#include <cstdint>

/// 256 hold counters indexed by keyboard scan code. A counter of 1 is a fresh
/// press, n > 1 a key held for n updates, 0 a key that is up.
class KeyCounters {
public:
    /// Value `reset` gives every counter: a key already held then counts on
    /// from 100 and is not mistaken for a fresh press.
    static constexpr std::int32_t kGuard = 99;

    /// Sets every counter to `kGuard`.
    void reset();
    /// Reads the keyboard once: a key that is down counts up, one that is up
    /// goes back to 0.
    void update();
    /// The counter of scan code `code` (0..255).
    std::int32_t operator[](int code) const { return counters_.at(static_cast<std::size_t>(code)); }
    /// Sets one counter; for tests and owners that seed a state.
    void set(int code, std::int32_t value) { counters_.at(static_cast<std::size_t>(code)) = value; }

private:
    std::array<std::int32_t, 256> counters_{};
};
