#pragma once
// The 2 x 2 piece the player steers.

#include <vector>

#include "app/KeyCounters.h"
#include "field/Block.h"
#include "field/CellKind.h"
#include "field/FieldGeometry.h"
#include "field/LockedBlocks.h"
#include "platform/Kit.h"

/// Four blocks that wait in the bench rows, fall, move sideways, turn, drop
/// fast, rest and lock. Reads the keyboard through its own hold counters.
class FallingPiece {
public:
    /// Frames per row of the normal fall of every piece the game spawns.
    static constexpr int kFallInterval = 20;

    /// Block 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; kinds
    /// White or Blue. Positions are set only by `place` (and the field's draw).
    std::vector<Block> blocks;
    /// Column and row of the top-left block.
    int column = 0;
    int row = 0;
    /// Frames per row of the normal fall (always 20).
    int fallInterval = 0;
    /// Updates since the piece was spawned.
    int frameCount = 0;
    /// Updates the piece has spent resting.
    int landTimer = 0;
    /// The piece's own hold counters; start at 0 and are never reset.
    KeyCounters keyHold;
    /// "Data/land.wav", played when the piece locks.
    platform::SoundHandle landSound = 0;
    /// The piece rests on a block or on the bottom row.
    bool landed = false;
    /// Down was pressed for this piece: fast fall, no sideways moves.
    bool fastDrop = false;

    /// Column the next piece starts in; follows the piece while it is in row 0.
    static int spawnColumn;
    /// Six presets of four kinds each, in block order; rebuilt by `setUp`.
    static std::vector<std::vector<int>> piecePresets;

    /// Loads the landing sound, centres the spawn column, rebuilds the presets.
    void setUp(FieldSize fieldSize);
    /// A preset index 0..5 drawn with weights 4, 1, 1, 2, 4, 4 in 16.
    static int randomPreset();
    /// The preset a roll of 0..15 picks: 0-3 -> 0, 4 -> 1, 5 -> 2, 6-7 -> 3,
    /// 8-11 -> 4, 12-15 -> 5. A roll outside 0..15 is a programming error.
    static int presetForRoll(int roll);
    /// Starts a new piece in row 0 of the spawn column from preset `preset`,
    /// turned a random number of quarter turns.
    void spawn(int preset, int interval);
    /// A quarter turn of the colours, counter-clockwise on screen.
    void turn();
    /// One frame: keys, sideways moves, turns, the landing test and the fall.
    void update(CellGrid& cells);
    /// Sets the four positions from `column` and `row` and writes the kinds
    /// into `cells`.
    void place(CellGrid& cells);
    /// The four blocks once the lock delay has passed (the next piece is then
    /// already spawned), otherwise nothing.
    LockedBlocks takeLocked();
    /// Whether `block` may move one column right / left in `cells`.
    static bool canMoveRight(const CellGrid& cells, const Block& block);
    static bool canMoveLeft(const CellGrid& cells, const Block& block);
};
