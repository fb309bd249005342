#pragma once
// The line that sweeps the field from left to right.

#include "rules/Grid.h"

namespace rules {

/// Moves one column every kTimelinePeriod calls of `advance`, wraps from the
/// last column to 0 (a sweep), and measures runs of columns that held marks.
class Timeline {
public:
    /// The column the line stands on, 0..columns-1.
    int column = 0;
    /// Counts `advance` calls; wraps to 0 past 99999 on a move.
    int frameCounter = 0;
    /// Consecutive moves that left a column holding marked blocks.
    int run = 0;
    /// Longest run closed since the last sweep end.
    int longestRun = 0;
    /// Set when the line arrives at column 0; cleared when the sweep is closed.
    bool sweepDone = false;
    /// The field's width.
    int columns = 0;

    /// Puts the line on column 0 of a field `columns` wide, every counter at 0.
    void reset(int fieldColumns);
    /// Counts the call, moves on every kTimelinePeriod-th (the first call
    /// included) and returns the column. `leavingMarked` tells whether the
    /// column it stands on holds marked blocks.
    int advance(bool leavingMarked);
    /// Turns every non-block cell of the line's column into TimelineMark.
    void paintInto(Grid<int>& cells) const;
};

}  // namespace rules
