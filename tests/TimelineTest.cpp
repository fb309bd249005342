// Timeline: when the line moves and wraps, the counter's wrap, the runs of
// columns that held marks, and how it paints its column.

#include "pile/Timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every test starts with a line over 16 columns and 12 rows that moves once in 30 calls. The tests
// drive it through advance, which takes whether the column being left held marks and returns the
// column the line is on afterwards. The frame counter decides which calls move the line, so a
// test's position in the 30-call cycle carries over from one call to the next.
class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override { timeline.setUp({16, 12}, 30); }

    // One move and the 29 calls after it, which do not move the line.
    void moveOnce(bool leavingMarked) {
        // Expects the counter to stand on a multiple of 30, so that this first call is the move;
        // the 29 calls after it bring the counter to the next multiple, and the helper can be
        // called again.
        timeline.advance(leavingMarked);
        for (int call = 1; call < 30; ++call) timeline.advance(false);
    }

    Timeline timeline;
};

}  // namespace

TEST_F(TimelineTest, SetUpPutsTheLineOnColumnZeroWithEveryCounterAtZero) {
    // SetUp has already run, so the fields are given values that a second set-up has to overwrite.
    timeline.column = 7;
    timeline.run = 2;
    timeline.longestRun = 3;
    timeline.sweepDone = true;
    timeline.frameCounter = 77;
    timeline.setUp({16, 12}, 30);
    EXPECT_EQ(timeline.column, 0);
    EXPECT_EQ(timeline.period, 30);
    EXPECT_EQ(timeline.frameCounter, 0);
    EXPECT_EQ(timeline.run, 0);
    EXPECT_EQ(timeline.longestRun, 0);
    EXPECT_FALSE(timeline.sweepDone);
    EXPECT_EQ(timeline.columns, 16);
}

TEST_F(TimelineTest, TheLineMovesOnTheFirstCallAndThenEvery30th) {
    std::vector<int> columns;
    // Calls 0, 30 and 60 are the moves, so 62 calls show three of them and one call after the
    // last.
    for (int call = 0; call < 62; ++call) columns.push_back(timeline.advance(false));
    for (int call = 0; call < 62; ++call) {
        const int expected = call < 30 ? 1 : call < 60 ? 2 : 3;
        EXPECT_EQ(columns.at(static_cast<std::size_t>(call)), expected) << "call " << call;
    }
}

// The first move happens at t = 0, so the 16th, which wraps to column 0, comes at 15 x 30 = 450.
// Each later sweep takes 16 x 30 = 480 calls.
TEST_F(TimelineTest, SweepsEndAtT450AndEvery480After) {
    std::vector<int> sweepEnds;
    for (int t = 0; t < 1500; ++t) {
        const int column = timeline.advance(false);
        if (timeline.sweepDone) {
            EXPECT_EQ(column, 0);
            sweepEnds.push_back(t);
            // The flag stays up through calls that do not move the line, so it is lowered here to
            // record each wrap just once.
            timeline.sweepDone = false;
        }
    }
    EXPECT_EQ(sweepEnds, (std::vector<int>{450, 930, 1410}));
}

TEST_F(TimelineTest, TheCounterWrapsOnTheFirstMovePast99999SoTwoMovesFollowEachOther) {
    timeline.frameCounter = 99990;  // 30 x 3333: a move
    EXPECT_EQ(timeline.advance(false), 1);
    EXPECT_EQ(timeline.frameCounter, 99991);
    for (int t = 99991; t < 100020; ++t) ASSERT_EQ(timeline.advance(false), 1) << "t " << t;
    EXPECT_EQ(timeline.frameCounter, 100020) << "no reset on a call that is not a move";
    // 100020 is 30 x 3334, the first move beyond 99999. The counter goes back to 0 instead of on
    // to 100021, which makes the very next call a move too.
    EXPECT_EQ(timeline.advance(false), 2);  // t = 100020
    EXPECT_EQ(timeline.frameCounter, 0);
    EXPECT_EQ(timeline.advance(false), 3) << "t = 0 is a move again";
    EXPECT_EQ(timeline.advance(false), 3);
}

TEST_F(TimelineTest, RunsCountMovesThatLeftMarkedColumns) {
    struct Move {
        bool leavingMarked;
        int run, longestRun;
    };
    // A run reaches longestRun only when a move leaves an unmarked column: the last run grows to 3
    // while longestRun still reads 2, and the closing false raises it to 3. The run of 1 before it
    // does not lower the 2.
    const Move moves[] = {
        {true, 1, 0}, {true, 2, 0}, {false, 0, 2}, {true, 1, 2},
        {false, 0, 2}, {true, 1, 2}, {true, 2, 2}, {true, 3, 2}, {false, 0, 3},
    };
    for (const Move& move : moves) {
        timeline.advance(move.leavingMarked);
        EXPECT_EQ(timeline.run, move.run);
        EXPECT_EQ(timeline.longestRun, move.longestRun);
        // The calls between two moves change neither, whatever they are told.
        for (int call = 1; call < 30; ++call) timeline.advance(call % 2 == 0);
        EXPECT_EQ(timeline.run, move.run);
        EXPECT_EQ(timeline.longestRun, move.longestRun);
    }
}

TEST_F(TimelineTest, ARunStillOpenAtTheSweepEndIsNotFoldedIn) {
    // Moves 13, 14 and 15 leave marked columns, and move 15 is the one that wraps, so no unmarked
    // column follows to close the run of 3.
    for (int move = 0; move < 16; ++move) moveOnce(move >= 13);
    EXPECT_TRUE(timeline.sweepDone);
    EXPECT_EQ(timeline.column, 0);
    EXPECT_EQ(timeline.run, 3);
    EXPECT_EQ(timeline.longestRun, 0);
}

TEST_F(TimelineTest, PaintingCoversFreeCellsOfItsColumnAndNoBlock) {
    CellGrid cells(12, std::vector<int>(16, Empty));
    cells.at(0).assign(16, Bench);
    cells.at(1).assign(16, Bench);
    // Column 4 from row 0 down, one entry for each kind of cell at least. Bench and Empty turn
    // into TimelineMark, while the four block kinds keep their value.
    const int kinds[] = {Bench, Bench, Empty, White, Blue, SquareWhite, SquareBlue, TimelineMark, Empty, White, Empty, Blue};
    for (int r = 0; r < 12; ++r) cells.at(static_cast<std::size_t>(r)).at(4) = kinds[r];
    CellGrid expected = cells;
    const int painted[] = {TimelineMark, TimelineMark, TimelineMark, White, Blue, SquareWhite, SquareBlue,
                           TimelineMark, TimelineMark, White, TimelineMark, Blue};
    for (int r = 0; r < 12; ++r) expected.at(static_cast<std::size_t>(r)).at(4) = painted[r];

    for (int move = 0; move < 4; ++move) moveOnce(false);
    ASSERT_EQ(timeline.column, 4);
    timeline.paintInto(cells);
    // Comparing the whole grid also catches a mark painted into another column.
    EXPECT_EQ(cells, expected);
}
