#pragma once
// One game: the piece, the pile, the Timeline and the counters, advanced one
// frame at a time.

#include "core/HandLayout.h"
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
/// reports what happened. Everyone else reads the game through the const
/// accessors; only `start` and `step` change it. The object lives for the
/// whole program: the piece's hold counters carry over from one game to the
/// next.
class Game {
public:
    /// Start of the text of every error `start` reports.
    static constexpr const char* kStartErrorPrefix = "FallingBlock::initialize より、プログラマーの方へ。\n";

    /// Throws a ProgrammingError, with the game's own text, for a field
    /// narrower than 3 columns or lower than 2 rows, or larger than the grids
    /// hold.
    static void checkFieldSize(FieldSize size);
    /// Starts a game on a field of `size` (checked first, nothing changed on
    /// failure): everything back to the start, and the first piece spawned.
    void start(FieldSize size, RandomSource& random);
    /// Advances the game by one frame.
    FrameEvents step(platform::GameKeys keys, RandomSource& random);

    /// The cells as the last step left them for the screen: bench rows,
    /// empty cells, the piece, the pile over it (a pile block wins a shared
    /// cell), the Timeline's column over whatever is not a block. The piece
    /// steers by this picture of the field. All Empty after `start`.
    const CellGrid& cells() const { return cells_; }
    /// Time left, distance and the figures of the last sweep.
    const Counters& counters() const { return counters_; }
    /// The piece the player steers.
    const Piece& piece() const { return piece_; }
    /// The blocks that came to rest.
    const Pile& pile() const { return pile_; }
    /// The line that sweeps the field and erases marked groups.
    const Timeline& timeline() const { return timeline_; }
    /// The game is being played: the piece, pile and Timeline move.
    bool running() const { return running_; }
    /// The game is lost.
    bool gameOver() const { return gameOver_; }
    /// The distance goal was reached.
    bool cleared() const { return cleared_; }
    /// Blocks erased since the last sweep end.
    int sweepErased() const { return sweepErased_; }
    /// How the game ended; None until it has.
    Ending ending() const { return ending_; }

private:
    friend struct ::HandLayout<Game>;

    /// Closes a sweep into the counters.
    void endSweep();
    /// The ending of a game that has just been cleared or lost.
    Ending endingNow() const;
    /// Rebuilds `cells_` from the piece, the pile and the Timeline.
    void showCells();

    CellGrid cells_;
    Counters counters_;
    Piece piece_;
    Pile pile_;
    Timeline timeline_;
    bool running_ = false;
    bool gameOver_ = false;
    bool cleared_ = false;
    int sweepErased_ = 0;
    Ending ending_ = Ending::None;
    /// Set by `start`, taken by the game's first step.
    bool fresh_ = false;
};

}  // namespace rules
