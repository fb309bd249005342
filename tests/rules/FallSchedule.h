#pragma once
// When a new piece first falls, worked out from the rules' constants.

#include "rules/RuleConstants.h"

namespace rules_test {

/// The update of a new piece's first normal fall: the first fall count (one
/// past a multiple of the interval) once the bench wait is over; 121 in the
/// game.
constexpr int firstFall() {
    int update = rules::kBenchWait;
    while (update % rules::kFallInterval != 1) ++update;
    return update;
}
inline constexpr int kFirstFall = firstFall();

}  // namespace rules_test
