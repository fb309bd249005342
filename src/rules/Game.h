#pragma once
// One game: the piece, the pile, the Timeline and the counters, advanced one
// frame at a time.

#include "platform/GameKeys.h"
#include "rules/Counters.h"
#include "rules/FieldSize.h"
#include "rules/FrameEvents.h"
#include "rules/Piece.h"
#include "rules/Pile.h"
#include "rules/RandomSource.h"
#include "rules/Timeline.h"

namespace rules {

/// The rules of play. `start` begins a game; each `step` takes the frame's
/// keys, draws from the random source when a new piece needs numbers, and
/// reports what happened. The object lives for the whole program: the
/// piece's hold counters carry over from one game to the next.
class Game {
public:
    /// Start of the text of every error `start` reports.
    static constexpr const char* kStartErrorPrefix = "FallingBlock::initialize より、プログラマーの方へ。\n";

    /// The cells as the last step left them for the screen: bench rows,
    /// empty cells, the piece, the pile over it (a pile block wins a shared
    /// cell), the Timeline's column over whatever is not a block. The piece
    /// steers by this picture of the field. All Empty after `start`.
    CellGrid cells;
    /// Time left, distance and the figures of the last sweep.
    Counters counters;
    /// The piece the player steers.
    Piece piece;
    /// The blocks that came to rest.
    Pile pile;
    /// The line that sweeps the field and erases marked groups.
    Timeline timeline;
    /// The game is being played: the piece, pile and Timeline move.
    bool running = false;
    /// The game is lost.
    bool gameOver = false;
    /// The distance goal was reached.
    bool cleared = false;
    /// Blocks erased since the last sweep end.
    int sweepErased = 0;

    /// Throws a ProgrammingError, with the game's own text, for a field
    /// narrower than 3 columns or lower than 2 rows, or larger than the grids
    /// hold.
    static void checkFieldSize(FieldSize size);
    /// Starts a game on a field of `size` (checked first, nothing changed on
    /// failure): everything back to the start, and the first piece spawned.
    void start(FieldSize size, RandomSource& random);
    /// Advances the game by one frame.
    FrameEvents step(platform::GameKeys keys, RandomSource& random);

private:
    /// Closes a sweep into the counters.
    void endSweep();
    /// Rebuilds `cells` from the piece, the pile and the Timeline.
    void showCells();
};

}  // namespace rules
