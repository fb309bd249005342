// One frame of the field: the game step and the picture.

#include "field/FallingBlock.h"

#include <algorithm>

#include "field/IndexCheck.h"

namespace {

// The shade over the field is drawn at this opacity (of 255).
constexpr int kShadeOpacity = 130;

// Closes a sweep: one sweep less on the clock, the sweep's erased blocks and
// run bonus into the counters and the distance, and a fresh start for the next.
void endSweep(PlayCounters& counters, Timeline& timeline, int& sweepErased) {
    timeline.sweepDone = false;
    counters.at(PlayCounter::timeLeft) -= 1;
    counters.at(PlayCounter::erasedBlocks) = sweepErased;
    // A longest run of k columns is k + 1 marked columns crossed in one go;
    // no run at all earns nothing.
    counters.at(PlayCounter::efficiency) = timeline.longestRun == 0 ? 0 : timeline.longestRun + 1;
    timeline.longestRun = 0;
    timeline.run = 0;
    counters.at(PlayCounter::distance) +=
        counters.at(PlayCounter::efficiency) + counters.at(PlayCounter::erasedBlocks);
    sweepErased = 0;
}

}  // namespace

void FallingBlock::update() {
    if (running) {
        // The piece tests against the cells the previous draw left.
        piece.update(cells);
        pile.addBlocks(piece.takeLocked());
        // Squares are looked for only when the pile is at rest.
        const int moved = pile.gravityStep();
        if (moved == 0 && !pile.overflow) pile.markSquares();
        const bool leavingMarked = pile.columnHasMarked(timeline.column);
        const int column = timeline.advance(leavingMarked);
        sweepErased += pile.eraseAtLine(column);
    }
    if (timeline.sweepDone) endSweep(counters, timeline, sweepErased);

    status.update(counters);

    if (counters.at(PlayCounter::distance) >= counters.at(PlayCounter::distanceGoal)) cleared = true;

    // Blocks left in the bench rows are taken off every frame, also after the
    // game has ended; four at once is an overflow and loses the game.
    const bool overflow = pile.removeTopRows();
    if (overflow || counters.at(PlayCounter::timeLeft) <= 0) {
        running = false;
        gameOver = true;
    }
}

void FallingBlock::draw() {
    const auto rows = static_cast<std::size_t>(fieldSize.rows);

    // Back to the bare field, then the piece, the pile over it (a pile block
    // wins a shared cell) and the Timeline over whatever is not a block.
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<int>& row = cells.at(r);
        std::fill(row.begin(), row.end(), r < 2 ? Bench : Empty);
    }
    piece.place(cells);
    pile.writeInto(cells);
    timeline.paintInto(cells);

    // A kind outside the picture list is a programming error and stops here.
    const platform::GraphicHandle* images = kindImages.data();
    const std::size_t imageCount = kindImages.size();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::vector<int>& kinds = cells.at(r);
        std::vector<platform::GraphicHandle>& handles = cellImages.at(r);
        const std::size_t columns = kinds.size();
        if (columns > handles.size()) throwIndexOutOfRange();
        const int* kind = kinds.data();
        platform::GraphicHandle* handle = handles.data();
        for (std::size_t c = 0; c < columns; ++c) {
            const auto image = static_cast<std::size_t>(kind[c]);
            checkIndex(image, imageCount);
            handle[c] = images[image];
        }
    }

    // Back to front: background, the half-transparent shade over the field,
    // the cells, the panel.
    if (showBackground) platform::drawImage(0, 0, background);
    platform::setBlendMode(platform::BlendMode::Alpha, kShadeOpacity);
    shade.x2 = fieldRight;
    shade.y2 = fieldBottom;
    shade.stretch = true;
    shade.draw();
    platform::setBlendMode(platform::BlendMode::None, 0);
    sprites.assignImages(cellImages);
    sprites.drawAll();
    status.draw();
}
