#include "rules/Timeline.h"

#include "rules/CellKind.h"
#include "rules/RuleConstants.h"

namespace rules {

void Timeline::reset(int fieldColumns) {
    run = 0;
    longestRun = 0;
    columns = fieldColumns;
    column = 0;
    frameCounter = 0;
    sweepDone = false;
}

int Timeline::advance(bool leavingMarked) {
    const int t = frameCounter;
    frameCounter = t + 1;
    if (t % kTimelinePeriod != 0) return column;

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

void Timeline::paintInto(Grid<int>& cells) const {
    // Blocks, the falling piece's included, keep their own picture on the line.
    for (int r = 0; r < cells.rows(); ++r) {
        int& cell = cells.at(r, column);
        if (!isBlock(cell)) cell = TimelineMark;
    }
}

}  // namespace rules
