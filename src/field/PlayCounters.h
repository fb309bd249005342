#pragma once
// The six counters of a game.

#include <cstddef>
#include <vector>

/// timeLeft, distance, erasedBlocks, efficiency, timeLimit, distanceGoal, in
/// that order; in play every entry stays within 0 to 999.
using PlayCounters = std::vector<int>;

/// Positions of the entries of PlayCounters.
namespace PlayCounter {
inline constexpr std::size_t timeLeft = 0;      ///< sweeps of the Timeline left; 50 at the start
inline constexpr std::size_t distance = 1;      ///< the score; 0 at the start
inline constexpr std::size_t erasedBlocks = 2;  ///< blocks erased during the last sweep
inline constexpr std::size_t efficiency = 3;    ///< longest run of the last sweep + 1, or 0
inline constexpr std::size_t timeLimit = 4;     ///< full value of the TIME bar, 50
inline constexpr std::size_t distanceGoal = 5;  ///< distance that clears the game, 400
inline constexpr std::size_t count = 6;
}  // namespace PlayCounter

/// The counters a game starts with: 50, 0, 0, 0, 50, 400.
inline PlayCounters freshPlayCounters() { return {50, 0, 0, 0, 50, 400}; }
