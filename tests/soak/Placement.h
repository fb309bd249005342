#pragma once
// The checks of one frame's state alone, shared by the soak and the
// whole-game fuzzer: where the blocks are and what the counters hold.

#include <string>

#include "field/FallingBlock.h"
#include "field/PlayCounters.h"

namespace soak {

/// The pile and the piece against the field's bounds, and no pile block
/// left in the bench rows; "" when they hold.
std::string checkPlacement(const FallingBlock& field);
/// The counters' count and range; "" when they hold.
std::string checkCounters(const PlayCounters& counters);

}  // namespace soak
