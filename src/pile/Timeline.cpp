#include "pile/Timeline.h"

#include <cstddef>

namespace {

// Past this count the call counter goes back to 0, on its next move.
constexpr int kCounterWrap = 99999;

}  // namespace

void Timeline::setUp(FieldSize size, int movePeriod) {
    period = movePeriod;
    run = 0;
    longestRun = 0;
    columns = size.columns;
    column = 0;
    frameCounter = 0;
    sweepDone = false;
}

int Timeline::advance(bool leavingMarked) {
    const int t = frameCounter;
    frameCounter = t + 1;
    if (t % period != 0) return column;

    column = (column + 1) % columns;
    if (leavingMarked) {
        run += 1;
    } else {
        // Leaving a column without marks closes the run.
        if (run > longestRun) longestRun = run;
        run = 0;
    }
    if (column == 0) sweepDone = true;
    if (frameCounter > kCounterWrap) frameCounter = 0;
    return column;
}

void Timeline::paintInto(CellGrid& cells) const {
    // Blocks, the falling piece's included, keep their own picture on the line.
    for (std::vector<int>& line : cells) {
        int& cell = line.at(static_cast<std::size_t>(column));
        if (!isBlock(cell)) cell = TimelineMark;
    }
}
