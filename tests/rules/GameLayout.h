#pragma once
// Laying out a game by hand: its piece, pile, line and counters, as a case
// needs them before the step it tests.

#include "core/HandLayout.h"
#include "rules/Game.h"

template <>
struct HandLayout<rules::Game> {
    static rules::CellGrid& cells(rules::Game& game) { return game.cells_; }
    static rules::Counters& counters(rules::Game& game) { return game.counters_; }
    static rules::Piece& piece(rules::Game& game) { return game.piece_; }
    static rules::Pile& pile(rules::Game& game) { return game.pile_; }
    static rules::Timeline& timeline(rules::Game& game) { return game.timeline_; }
    static bool& running(rules::Game& game) { return game.running_; }
    static bool& cleared(rules::Game& game) { return game.cleared_; }
    static int& sweepErased(rules::Game& game) { return game.sweepErased_; }
};

namespace rules_test {

/// The game's insides, for laying them out.
using GameLayout = HandLayout<rules::Game>;

}  // namespace rules_test
