#pragma once
// The 2 x 2 piece the player steers.

#include <array>

#include "input/KeyCounters.h"
#include "platform/GameKeys.h"
#include "rules/Block.h"
#include "rules/FieldSize.h"
#include "rules/Grid.h"
#include "rules/RandomSource.h"

namespace rules {

/// The cells as the last frame showed them: bench, empty, piece, pile and
/// the Timeline's column. The piece steers by them.
using CellGrid = Grid<int>;

/// Four blocks that wait in the bench rows, fall, move sideways, turn, drop
/// fast, rest and lock.
class Piece {
public:
    /// Block 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; kinds
    /// White or Blue. Positions are set only by `place`: a new piece keeps the
    /// positions of the one before until its first `place`.
    std::array<Block, 4> blocks{};
    /// Column and row of the top-left block.
    int column = 0;
    int row = 0;
    /// Frames per row of the normal fall.
    int fallInterval = 0;
    /// Updates since the piece was spawned.
    int frameCount = 0;
    /// Updates the piece has spent resting.
    int landTimer = 0;
    /// The piece rests on a block or on the bottom row.
    bool landed = false;
    /// Down was pressed for this piece: fast fall, no sideways moves.
    bool fastDrop = false;
    /// Column the next piece starts in; follows the piece while it is in row 0.
    int spawnColumn = 0;
    /// The piece's own hold counters; they start at 0 with the program and
    /// are never reset, not even by a new game.
    KeyCounters keyHold;

    /// The six presets of four kinds each, in block order.
    static constexpr std::array<std::array<int, 4>, 6> kPresets = {{
        {Blue, Blue, White, White},  // blue row over a white row
        {Blue, Blue, Blue, Blue},
        {White, White, White, White},
        {Blue, White, Blue, White},  // blue on one diagonal, white on the other
        {Blue, Blue, Blue, White},
        {Blue, White, White, White},
    }};

    /// Prepares a new game on a field of `size`: no piece yet (four empty
    /// blocks at (0, 0)), the spawn column in the middle.
    void reset(FieldSize size);
    /// A preset index 0..5 drawn with weights 4, 1, 1, 2, 4, 4 in 16.
    static int randomPreset(RandomSource& random);
    /// The preset a roll of 0..15 picks: 0-3 -> 0, 4 -> 1, 5 -> 2, 6-7 -> 3,
    /// 8-11 -> 4, 12-15 -> 5. A roll outside 0..15 is a programming error.
    static int presetForRoll(int roll);
    /// Starts a new piece in row 0 of the spawn column from preset `preset`,
    /// turned a random number (0..3) of quarter turns.
    void spawn(int preset, int interval, RandomSource& random);
    /// A quarter turn of the colours, counter-clockwise on screen.
    void turn();
    /// One frame: keys, sideways moves, turns, the landing test and the fall,
    /// judged against `cells`, into which the piece then writes itself.
    void update(platform::GameKeys keys, CellGrid& cells);
    /// Sets the four positions from `column` and `row` and writes the kinds
    /// into `cells`.
    void place(CellGrid& cells);
    /// Whether the lock delay has passed: the piece is then to be handed to
    /// the pile and a new one spawned.
    bool readyToLock() const;
    /// Whether `block` may move one column right / left in `cells`.
    static bool canMoveRight(const CellGrid& cells, const Block& block);
    static bool canMoveLeft(const CellGrid& cells, const Block& block);
};

}  // namespace rules
