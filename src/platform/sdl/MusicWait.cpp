/*
 * Holds a due frame by two flags and hands its kept keys over once.
 */
#include "platform/sdl/MusicWait.h"

#include <utility>

namespace platform::sdl {

bool MusicWait::arrived() {
    // Read before clearing the flags that holding() tests.
    const bool wasHolding = holding();
    coming_ = false;
    held_ = false;
    return wasHolding;
}

bool MusicWait::holds(const GameKeys& keys, bool menuScreen) {
    // Returning here keeps the held frame's first keys from being overwritten.
    if (holding()) return true;
    if (!coming_) return false;
    kept_ = keys;
    held_ = menuScreen && keys.held(GameKey::TurnLeft);
    return held_;
}

std::optional<GameKeys> MusicWait::takeKeys() {
    if (holding()) return std::nullopt;
    return std::exchange(kept_, std::nullopt);
}

}  // namespace platform::sdl
