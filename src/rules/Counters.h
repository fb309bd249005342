#pragma once
// The six counters of a game.

#include "rules/RuleConstants.h"

namespace rules {

/// What a game counts; in play every value stays within 0 to 999. Reported
/// in this order wherever they are listed.
struct Counters {
    int timeLeft = kTimeLimit;         ///< sweeps of the Timeline left
    int distance = 0;                  ///< the score
    int erasedBlocks = 0;              ///< blocks erased during the last sweep
    int efficiency = 0;                ///< longest run of marked columns of the last sweep + 1, or 0
    int timeLimit = kTimeLimit;        ///< full value of the TIME bar
    int distanceGoal = kDistanceGoal;  ///< distance that clears the game

    /// Number of counters.
    static constexpr int kCount = 6;
    /// The counters in their order: time left, distance, erased blocks,
    /// efficiency, time limit, distance goal.
    constexpr int operator[](int index) const {
        switch (index) {
        case 0: return timeLeft;
        case 1: return distance;
        case 2: return erasedBlocks;
        case 3: return efficiency;
        case 4: return timeLimit;
        default: return distanceGoal;
        }
    }
    constexpr bool operator==(const Counters&) const = default;
};

}  // namespace rules
