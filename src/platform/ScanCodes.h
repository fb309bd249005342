#pragma once
// Keyboard scan codes in the DirectInput numbering the game's key counters use.

namespace platform::key {

inline constexpr int kZ = 44;
inline constexpr int kX = 45;
inline constexpr int kLeft = 203;
inline constexpr int kRight = 205;
inline constexpr int kDown = 208;

}  // namespace platform::key
