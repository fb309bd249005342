#include "rules/Game.h"

#include <string>

#include "core/ProgrammingError.h"
#include "rules/RuleConstants.h"

namespace rules {

void Game::checkFieldSize(FieldSize size) {
    const std::string prefix = kStartErrorPrefix;
    if (size.columns < kMinColumns || size.rows < kMinRows) {
        throw ProgrammingError(prefix + "指定した広さが正の数になっていません。\n\n(ﾟдﾟ；) <土地をください");
    }
    if (size.columns > kMaxColumns || size.rows > kMaxRows) {
        throw ProgrammingError(prefix + "指定した広さが大きすぎます。");
    }
}

void Game::start(FieldSize size, RandomSource& random) {
    checkFieldSize(size);
    cells.reset(size, Empty);
    sweepErased = 0;
    running = true;
    gameOver = false;
    cleared = false;
    counters = Counters{};
    piece.reset(size);
    pile.reset(size);
    timeline.reset(size.columns);
    piece.spawn(Piece::randomPreset(random), kFallInterval, random);
}

FrameEvents Game::step(platform::GameKeys keys, RandomSource& random) {
    FrameEvents events;
    if (running) {
        piece.update(keys, cells);
        if (piece.readyToLock()) {
            pile.addBlocks(piece.blocks);
            events.pieceLocked = true;
            piece.spawn(Piece::randomPreset(random), kFallInterval, random);
        }
        // Squares are looked for only when the pile is at rest.
        const int moved = pile.gravityStep();
        if (moved == 0 && !pile.overflow) events.squaresMarked = pile.markSquares();
        const bool leavingMarked = pile.columnHasMarked(timeline.column);
        const int column = timeline.advance(leavingMarked);
        events.blocksErased = pile.eraseAtLine(column);
        sweepErased += events.blocksErased;
    }
    if (timeline.sweepDone) {
        endSweep();
        events.sweepEnded = true;
    }

    if (counters.distance >= counters.distanceGoal) cleared = true;

    // Blocks left in the bench rows are taken off every frame, also after the
    // game has ended; four at once is an overflow and loses the game.
    const bool overflow = pile.removeTopRows();
    if (overflow || counters.timeLeft <= 0) {
        running = false;
        gameOver = true;
    }
    showCells();
    return events;
}

void Game::endSweep() {
    timeline.sweepDone = false;
    counters.timeLeft -= 1;
    counters.erasedBlocks = sweepErased;
    // A longest run of k columns is k + 1 marked columns crossed in one go;
    // no run at all earns nothing.
    counters.efficiency = timeline.longestRun == 0 ? 0 : timeline.longestRun + 1;
    timeline.longestRun = 0;
    timeline.run = 0;
    counters.distance += counters.efficiency + counters.erasedBlocks;
    sweepErased = 0;
}

void Game::showCells() {
    for (int r = 0; r < cells.rows(); ++r) {
        for (int c = 0; c < cells.columns(); ++c) cells.at(r, c) = r < kBenchRows ? Bench : Empty;
    }
    piece.place(cells);
    pile.writeInto(cells);
    timeline.paintInto(cells);
}

}  // namespace rules
