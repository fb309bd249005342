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
    cells_.reset(size, Empty);
    sweepErased_ = 0;
    running_ = true;
    gameOver_ = false;
    cleared_ = false;
    ending_ = Ending::None;
    fresh_ = true;
    counters_ = Counters{};
    piece_.reset(size);
    pile_.reset(size);
    timeline_.reset(size.columns);
    piece_.spawn(Piece::randomPreset(random), kFallInterval, random);
}

FrameEvents Game::step(platform::GameKeys keys, RandomSource& random) {
    FrameEvents events;
    events.gameStarted = fresh_;
    fresh_ = false;
    if (running_) {
        piece_.update(keys, cells_);
        if (piece_.readyToLock()) {
            pile_.addBlocks(piece_.blocks);
            events.pieceLocked = true;
            piece_.spawn(Piece::randomPreset(random), kFallInterval, random);
        }
        // Squares are looked for only when the pile is at rest.
        const int moved = pile_.gravityStep();
        if (moved == 0 && !pile_.overflow) events.squaresMarked = pile_.markSquares();
        const bool leavingMarked = pile_.columnHasMarked(timeline_.column);
        const int column = timeline_.advance(leavingMarked);
        events.blocksErased = pile_.eraseAtLine(column, events.erasedCells);
        sweepErased_ += events.blocksErased;
    }
    if (timeline_.sweepDone) {
        endSweep();
        events.sweepEnded = true;
    }

    if (counters_.distance >= counters_.distanceGoal) cleared_ = true;

    // Blocks left in the bench rows are taken off every frame, also after the
    // game has ended; four at once is an overflow and loses the game.
    const bool overflow = pile_.removeTopRows();
    if (overflow || counters_.timeLeft <= 0) {
        running_ = false;
        gameOver_ = true;
    }
    if (ending_ == Ending::None && (cleared_ || gameOver_)) {
        ending_ = endingNow();
        events.ending = ending_;
    }
    showCells();
    return events;
}

Ending Game::endingNow() const {
    // A game that reaches its goal in the frame it is lost counts as cleared.
    if (cleared_) return Ending::Cleared;
    if (pile_.overflow) return Ending::Overflow;
    return Ending::TimeUp;
}

void Game::endSweep() {
    timeline_.sweepDone = false;
    counters_.timeLeft -= 1;
    counters_.erasedBlocks = sweepErased_;
    // A longest run of k columns is k + 1 marked columns crossed in one go;
    // no run at all earns nothing.
    counters_.efficiency = timeline_.longestRun == 0 ? 0 : timeline_.longestRun + 1;
    timeline_.longestRun = 0;
    timeline_.run = 0;
    counters_.distance += counters_.efficiency + counters_.erasedBlocks;
    sweepErased_ = 0;
}

void Game::showCells() {
    for (int r = 0; r < cells_.rows(); ++r) {
        for (int c = 0; c < cells_.columns(); ++c) cells_.at(r, c) = r < kBenchRows ? Bench : Empty;
    }
    piece_.place(cells_);
    pile_.writeInto(cells_);
    timeline_.paintInto(cells_);
}

}  // namespace rules
