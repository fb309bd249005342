#pragma once
// The checks of one frame's state alone, shared by the soak and the
// whole-game fuzzer: where the blocks are and what the counters hold.

#include <string>

#include "rules/Counters.h"
#include "rules/Game.h"

namespace soak {

/// The pile and the piece against the field's bounds: the pile is laid out
/// for the field, every pile block lies below the bench rows with a block's
/// kind and the pile's count is its blocks'; the piece stands inside the
/// field with four white or blue blocks. "" when they hold.
std::string checkPlacement(const rules::Game& game);
/// The pile's list of arrivals names every block of its cells once, with its
/// cell's kind; "" when it does. Costs more than the other checks: listing
/// the pile sorts it.
std::string checkArrivals(const rules::Pile& pile);
/// The counters' range and their fixed limits; "" when they hold.
std::string checkCounters(const rules::Counters& counters);

}  // namespace soak
