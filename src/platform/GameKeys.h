#pragma once
// The game's five keys, as the machine reports them to the game.

#include <cstdint>

namespace platform {

/// The five keys the game is played with, named by what they do in play. By
/// default they are Z, X, Left, Right and Down; a game controller presses
/// them too. On the title and end screens TurnLeft confirms.
enum class GameKey : std::uint8_t {
    TurnLeft,   ///< Z: turns the piece's colours counter-clockwise
    TurnRight,  ///< X: turns them clockwise
    Left,       ///< moves the piece one column left (held: repeats)
    Right,      ///< moves the piece one column right (held: repeats)
    Drop,       ///< Down: drops the piece fast
};
/// Number of game keys.
inline constexpr int kGameKeyCount = 5;

/// Which game keys are held down in one frame.
class GameKeys {
public:
    /// Whether `key` is down.
    constexpr bool held(GameKey key) const { return (bits_ & bit(key)) != 0; }
    /// Marks `key` as down.
    constexpr void press(GameKey key) { bits_ = static_cast<std::uint8_t>(bits_ | bit(key)); }
    /// Marks every key of `other` as down too.
    constexpr void add(GameKeys other) { bits_ = static_cast<std::uint8_t>(bits_ | other.bits_); }
    /// Whether no key is down.
    constexpr bool none() const { return bits_ == 0; }
    /// The same keys down.
    constexpr bool operator==(const GameKeys&) const = default;

private:
    static constexpr std::uint8_t bit(GameKey key) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(key)); }
    std::uint8_t bits_ = 0;
};

}  // namespace platform
