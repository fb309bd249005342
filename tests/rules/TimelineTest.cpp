// Timeline: when the line moves and wraps, the counter's wrap, the runs of
// columns that held marks, and how it paints its column.

#include "rules/Timeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "CellRows.h"
#include "rules/CellKind.h"
#include "rules/RuleConstants.h"

using namespace rules;
using rules_test::CellRows;
using rules_test::rowsOf;

namespace {

// Each test starts with the line on column 0 and the counter at 0, where the next call to advance
// is a move.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override { timeline.reset(kFieldColumns); }

    // One move and the calls after it that do not move the line.
    void moveOnce(bool leavingMarked) {
        // The first call moves the line only if the counter stands at a multiple of the period.
        // The remaining calls bring it to the next multiple, so moveOnce can be repeated after a
        // reset.
        timeline.advance(leavingMarked);
        for (int call = 1; call < kTimelinePeriod; ++call) timeline.advance(false);
    }

    Timeline timeline;
};

}  // namespace

TEST_F(TimelineTest, ResetPutsTheLineOnColumnZeroWithEveryCounterAtZero) {
    // Every field gets a value that differs from its reset value, so one that reset forgets would
    // show.
    timeline.column = 7;
    timeline.run = 2;
    timeline.longestRun = 3;
    timeline.sweepDone = true;
    timeline.frameCounter = 77;
    // The width differs from the one given in SetUp, which proves that reset takes over its
    // argument.
    timeline.reset(9);
    EXPECT_EQ(timeline.column, 0);
    EXPECT_EQ(timeline.frameCounter, 0);
    EXPECT_EQ(timeline.run, 0);
    EXPECT_EQ(timeline.longestRun, 0);
    EXPECT_FALSE(timeline.sweepDone);
    EXPECT_EQ(timeline.columns, 9);
}

TEST_F(TimelineTest, TheLineMovesOnTheFirstCallAndThenEveryPeriod) {
    // Two calls beyond two full periods reach the third move and the call after it, which must
    // leave the line where it is.
    const int calls = 2 * kTimelinePeriod + 2;
    std::vector<int> columns;
    for (int call = 0; call < calls; ++call) columns.push_back(timeline.advance(false));
    for (int call = 0; call < calls; ++call) {
        const int expected = call < kTimelinePeriod ? 1 : call < 2 * kTimelinePeriod ? 2 : 3;
        EXPECT_EQ(columns.at(static_cast<std::size_t>(call)), expected) << "call " << call;
    }
}

TEST_F(TimelineTest, TheFirstSweepEndsOneColumnEarlyAndEveryLaterOneAWholeFieldLater) {
    // On the 16 x 12 field: at t = 450, 930 and 1410.
    const int first = (kFieldColumns - 1) * kTimelinePeriod;
    const int sweep = kFieldColumns * kTimelinePeriod;
    std::vector<int> sweepEnds;
    // The loop goes on for one period past the third sweep end, up to the next move.
    for (int t = 0; t < first + 2 * sweep + kTimelinePeriod; ++t) {
        const int column = timeline.advance(false);
        if (timeline.sweepDone) {
            EXPECT_EQ(column, 0);
            sweepEnds.push_back(t);
            // The calls between moves leave the flag up, so it is cleared here to record each
            // sweep end once.
            timeline.sweepDone = false;
        }
    }
    EXPECT_EQ(sweepEnds, (std::vector<int>{first, first + sweep, first + 2 * sweep}));
}

TEST_F(TimelineTest, TheCounterWrapsOnTheFirstMovePastTheLimitSoTwoMovesFollowEachOther) {
    // The last move at or below the limit, and the first one past it.
    const int lastMove = kCounterWrap / kTimelinePeriod * kTimelinePeriod;
    const int firstMovePast = lastMove + kTimelinePeriod;
    ASSERT_GT(firstMovePast, kCounterWrap + 1) << "the wrap falls between two moves";
    timeline.frameCounter = lastMove;
    EXPECT_EQ(timeline.advance(false), 1);
    EXPECT_EQ(timeline.frameCounter, lastMove + 1);
    // These calls pass the limit without resetting the counter, because only a move does that.
    for (int t = lastMove + 1; t < firstMovePast; ++t) ASSERT_EQ(timeline.advance(false), 1) << "t " << t;
    EXPECT_EQ(timeline.frameCounter, firstMovePast) << "no reset on a call that is not a move";
    EXPECT_EQ(timeline.advance(false), 2);  // t = firstMovePast
    EXPECT_EQ(timeline.frameCounter, 0);
    EXPECT_EQ(timeline.advance(false), 3) << "t = 0 is a move again";
    EXPECT_EQ(timeline.advance(false), 3);
}

TEST_F(TimelineTest, RunsCountMovesThatLeftMarkedColumns) {
    struct Move {
        bool leavingMarked;
        int run, longestRun;
    };
    // A marked move lengthens the run; an unmarked one folds it into longestRun if it is longer,
    // then sets it to 0. The run of 1 in the middle leaves the 2 standing, and the last run of 3
    // replaces it only when it closes.
    const Move moves[] = {
        {true, 1, 0}, {true, 2, 0}, {false, 0, 2}, {true, 1, 2},
        {false, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 3, 2}, {false, 0, 3},
    };
    for (const Move& move : moves) {
        timeline.advance(move.leavingMarked);
        EXPECT_EQ(timeline.run, move.run);
        EXPECT_EQ(timeline.longestRun, move.longestRun);
        // The calls between two moves change neither, whatever they are told.
        for (int call = 1; call < kTimelinePeriod; ++call) timeline.advance(call % 2 == 0);
        EXPECT_EQ(timeline.run, move.run);
        EXPECT_EQ(timeline.longestRun, move.longestRun);
    }
}

TEST_F(TimelineTest, ARunStillOpenAtTheSweepEndIsNotFoldedIn) {
    // The last three of the 16 moves leave marked columns, and the very last one wraps the line to
    // column 0. No unmarked move follows, so the run of 3 stays open.
    for (int move = 0; move < kFieldColumns; ++move) moveOnce(move >= kFieldColumns - 3);
    EXPECT_TRUE(timeline.sweepDone);
    EXPECT_EQ(timeline.column, 0);
    EXPECT_EQ(timeline.run, 3);
    EXPECT_EQ(timeline.longestRun, 0);
}

TEST_F(TimelineTest, PaintingCoversFreeCellsOfItsColumnAndNoBlock) {
    Grid<int> cells;
    cells.reset({kFieldColumns, kFieldRows}, Empty);
    for (int r = 0; r < kBenchRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) cells.at(r, c) = Bench;
    }
    // One kind for each row of column 4, so every sort of cell is met there.
    const int kinds[] = {Bench, Bench, Empty, White, Blue, SquareWhite, SquareBlue, TimelineMark, Empty, White, Empty, Blue};
    for (int r = 0; r < kFieldRows; ++r) cells.at(r, 4) = kinds[r];
    CellRows expected = rowsOf(cells);
    // Bench and Empty cells become TimelineMark, while the four block kinds keep their values.
    const int painted[] = {TimelineMark, TimelineMark, TimelineMark, White, Blue, SquareWhite, SquareBlue,
                           TimelineMark, TimelineMark, White, TimelineMark, Blue};
    for (int r = 0; r < kFieldRows; ++r) expected.at(static_cast<std::size_t>(r)).at(4) = painted[r];

    // Four moves from column 0 bring the line to the prepared column.
    for (int move = 0; move < 4; ++move) moveOnce(false);
    ASSERT_EQ(timeline.column, 4);
    timeline.paintInto(cells);
    // The whole grid is compared, so paint in any other column would fail the test too.
    EXPECT_EQ(rowsOf(cells), expected);
}
