// BlockPile: set-up, the gravity schedule and fall, the bench rows and
// overflow, writing into the cell grid, and handing a locked piece over
// without two blocks in one cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "PileFixture.h"
#include "field/LockedBlocks.h"

namespace hl = platform::headless;
using pile_test::PileTest;

namespace {

// The tests put blocks into a BlockPile, make a call, and read the result from the pile's public
// fields or from a letter picture of the field. The helper here builds the list that addBlocks
// takes, each Block being kind, column, row, and keeps the order given, on which several tests
// rely. State carries over between calls: the block list, the frame counter that decides when
// gravityStep acts, and the overflow flag, which lasts until the next setUp. The last test runs a
// whole play frame in order, from the hand-over through gravity, marking and erasing to the write
// into the cells.
LockedBlocks locked(std::initializer_list<Block> list) {
    LockedBlocks result;
    for (const Block& block : list) result.push(block);
    return result;
}

}  // namespace

// ---- Set-up -----------------------------------------------------------------

TEST_F(PileTest, SetUpLoadsBothSoundsAndStartsEmpty) {
    ASSERT_NE(hl::soundFile(pile.vanishSound), nullptr);
    ASSERT_NE(hl::soundFile(pile.squareSound), nullptr);
    EXPECT_EQ(*hl::soundFile(pile.vanishSound), "Data/vanish.wav");
    EXPECT_EQ(*hl::soundFile(pile.squareSound), "Data/square.mp3");
    EXPECT_EQ(pile.squareSound, pile.vanishSound + 1) << "the vanish sound is loaded first";
    EXPECT_EQ(pile.period, 2);
    EXPECT_EQ(pile.frameCounter, 0);
    EXPECT_FALSE(pile.overflow);
    EXPECT_TRUE(pile.blocks.empty());
    // The index is addressed row first, 12 rows of 16 columns, and 0 stands for a cell without a
    // block.
    EXPECT_EQ(pile.index(), std::vector<std::vector<int>>(12, std::vector<int>(16, 0)));
}

// The pile is first dirtied in each way that must not leak into a new game: four blocks in the top
// row set overflow, two more stay in the list, and one gravity call moves the counter to 1.
TEST_F(PileTest, ASecondSetUpStartsAFreshGame) {
    put(0, 0, {"wwww"});
    pile.removeTopRows();
    put(3, 9, {"b", "b"});
    pile.gravityStep();
    ASSERT_TRUE(pile.overflow);
    ASSERT_EQ(pile.frameCounter, 1);

    pile.setUp(pile_test::kField);
    EXPECT_FALSE(pile.overflow);
    EXPECT_EQ(pile.frameCounter, 0);
    EXPECT_TRUE(pile.blocks.empty());
    EXPECT_EQ(pile.index().size(), 12u);
    ASSERT_NE(hl::soundFile(pile.vanishSound), nullptr);
    EXPECT_EQ(*hl::soundFile(pile.vanishSound), "Data/vanish.wav");
    // With no blocks a step moves nothing and returns 0, while a call between steps returns -1, so
    // 0 proves that the counter really restarted.
    EXPECT_EQ(pile.gravityStep(), 0) << "the first call of a new game is a step";
}

// The asset root is switched before setUp because the sounds are loaded there; a failed load must
// give -1 and not keep the handle of an earlier set-up.
TEST_F(PileTest, MissingSoundFilesLeaveNoHandles) {
    platform::setAssetRoot(std::string(TESSELLUX_TEST_DATA) + "/title-only");
    pile.setUp(pile_test::kField);
    EXPECT_EQ(pile.vanishSound, -1);
    EXPECT_EQ(pile.squareSound, -1);
}

// ---- Gravity ----------------------------------------------------------------

TEST_F(PileTest, GravityStepsOnEveryOtherCallStartingWithTheFirst) {
    const int expected[] = {0, -1, 0, -1, 0};
    for (int call = 0; call < 5; ++call) {
        EXPECT_EQ(pile.gravityStep(), expected[call]) << "call " << call;
    }
    EXPECT_EQ(pile.frameCounter, 5);
}

// A gap anywhere below counts, not just one directly beneath. From rows 5, 6, 8 and 11 the block
// in row 5 moves although row 6 is taken, since row 7 is free, so stacked blocks fall together. In
// the third step only rows 7 and 8 still have a gap below them, at row 9, hence 2 moved.
TEST_F(PileTest, EveryBlockWithAGapBelowDropsOneRowPerStep) {
    struct Step {
        std::vector<int> rows;
        int moved;
    };
    const Step steps[] = {
        {{6, 7, 9, 11}, 3},
        {{7, 8, 10, 11}, 3},
        {{8, 9, 10, 11}, 2},
        {{8, 9, 10, 11}, 0},
    };
    put(White, 4, 5);
    put(Blue, 4, 6);
    put(White, 4, 8);
    put(Blue, 4, 11);
    put(SquareBlue, 9, 11);  // bottom row: never moves
    for (const Step& step : steps) {
        EXPECT_EQ(pile.gravityStep(), step.moved);
        EXPECT_EQ(pile.gravityStep(), -1);
        EXPECT_EQ(rowsIn(4), step.rows);
        EXPECT_EQ(rowsIn(9), std::vector<int>{11});
    }
    EXPECT_EQ(pile.blocks.at(0).kind, White) << "falling keeps the blocks' order and kinds";
    EXPECT_EQ(pile.blocks.at(3).kind, Blue);
}

TEST_F(PileTest, ABlockFallsToTheBottomAndStays) {
    put(Blue, 7, 3);
    for (int step = 1; step <= 8; ++step) {
        ASSERT_EQ(pile.gravityStep(), 1) << "step " << step;
        // Uses up the call between two steps, so that the next pass starts on a step again.
        pile.gravityStep();
        EXPECT_EQ(pile.blocks.at(0).row, 3 + step);
    }
    EXPECT_EQ(pile.gravityStep(), 0);
    EXPECT_EQ(pile.blocks.at(0).row, 11);
}

// The counter is compared with the limit only on a step. Since 99999 is odd it passes without a
// reset and the counter reaches 100000; that call is a step and sets it to 0, so the next call is
// a step too, without the usual pause.
TEST_F(PileTest, TheCounterWrapsOnlyOnAStepPast99999SoTwoStepsFollowEachOther) {
    struct Call {
        int result;
        int counterAfter;
    };
    const Call calls[] = {
        {0, 99999},    // t = 99998: a step, not past the limit yet
        {-1, 100000},  // t = 99999: no step, so no reset either
        {0, 0},        // t = 100000: a step that resets
        {0, 1},        // t = 0: a step again
        {-1, 2},
    };
    // The counter is set by hand just short of the limit instead of making almost 100000 calls.
    pile.frameCounter = 99998;
    for (const Call& call : calls) {
        EXPECT_EQ(pile.gravityStep(), call.result);
        EXPECT_EQ(pile.frameCounter, call.counterAfter);
    }
}

// ---- Bench rows and overflow ------------------------------------------------

TEST_F(PileTest, TakingBlocksOffTheBenchRowsOverflowsAtFour) {
    struct Case {
        const char* name;
        std::vector<int> benchColumns;  // one block in row 1 per entry
        bool overflow;
    };
    const Case cases[] = {
        {"none", {}, false},
        {"three", {0, 5, 9}, false},
        {"four", {0, 1, 2, 3}, true},
        {"six", {0, 1, 2, 3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile.setUp(pile_test::kField);
        // The bench blocks are put between these two in the list, so removing them from the middle
        // must leave the row 2 block first and the column 15 block second.
        put(White, 0, 2);
        for (int column : c.benchColumns) put(Blue, column, 1);
        put(Blue, 15, 11);
        EXPECT_EQ(pile.removeTopRows(), c.overflow);
        EXPECT_EQ(pile.overflow, c.overflow);
        ASSERT_EQ(pile.blocks.size(), 2u);
        EXPECT_EQ(pile.blocks.at(0).row, 2) << "row 2 is not a bench row";
        EXPECT_EQ(pile.blocks.at(1).column, 15) << "the rest keep their order";
    }
}

// The second call finds no blocks and the third only three, too few to overflow alone, yet both
// return true: the result is the lasting flag, not a verdict on the current call.
TEST_F(PileTest, OverflowStaysSetOnLaterCalls) {
    put(0, 0, {"ww", "bb"});
    ASSERT_TRUE(pile.removeTopRows());
    EXPECT_TRUE(pile.removeTopRows());
    put(0, 1, {"www"});
    EXPECT_TRUE(pile.removeTopRows());
    EXPECT_TRUE(pile.blocks.empty());
}

// ---- Writing into the cell grid ---------------------------------------------

TEST_F(PileTest, WriteIntoSetsTheBlocksCellsAndNothingElse) {
    CellGrid cells(12, std::vector<int>(16, Empty));
    cells.at(0).assign(16, Bench);
    cells.at(5).at(5) = TimelineMark;
    // The copy is taken after the bench row and the timeline mark are in place, so the comparison
    // also catches a write that clears cells without a block.
    const CellGrid before = cells;
    pile.writeInto(cells);
    EXPECT_EQ(cells, before) << "an empty pile writes nothing";

    put(0, 10, {"wB", "Wb"});
    put(Blue, 7, 0);
    cells.at(11).at(0) = Blue;  // a piece block under a pile block
    // The pile wins over what a cell held before: the blue at row 11, column 0 becomes
    // SquareWhite, and the bench cell at row 0, column 7 becomes Blue.
    pile.writeInto(cells);
    CellGrid expected = before;
    expected.at(10).at(0) = White;
    expected.at(10).at(1) = SquareBlue;
    expected.at(11).at(0) = SquareWhite;
    expected.at(11).at(1) = Blue;
    expected.at(0).at(7) = Blue;
    EXPECT_EQ(cells, expected);
}

// ---- Handing a locked piece over ---------------------------------------------

TEST_F(PileTest, AnEmptyHandOverChangesNothing) {
    put(0, 11, {"wb"});
    const std::vector<std::string> before = picture(0, 0, 16, 12);
    EXPECT_EQ(pile.addBlocks(LockedBlocks{}), 0);
    EXPECT_EQ(pile.blocks.size(), 2u);
    EXPECT_EQ(picture(0, 0, 16, 12), before);
}

TEST_F(PileTest, BlocksHandedOverOntoFreeCellsKeepTheirCellsAndListOrder) {
    put(0, 11, {"bb"});
    const LockedBlocks piece =
        locked({{White, 6, 4}, {Blue, 7, 4}, {Blue, 6, 5}, {White, 7, 5}});
    // The result is 1 for a list of four blocks as well as for a single one, and 0 for an empty
    // list, so it tells whether something was handed over, not how many blocks.
    EXPECT_EQ(pile.addBlocks(piece), 1);
    ASSERT_EQ(pile.blocks.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The two blocks already in the pile keep positions 0 and 1, so the piece starts at
        // position 2.
        const Block& block = pile.blocks.at(2 + i);
        const Block& sent = piece.blocks.at(i);
        EXPECT_EQ((std::vector<int>{block.kind, block.column, block.row}),
                  (std::vector<int>{sent.kind, sent.column, sent.row}))
            << "block " << i;
    }
}

TEST_F(PileTest, ABlockHandedOverOntoAPileBlockTakesTheFreeCellAbove) {
    put(Blue, 3, 8);
    EXPECT_EQ(pile.addBlocks(locked({{White, 3, 8}})), 1);
    ASSERT_EQ(pile.blocks.size(), 2u);
    EXPECT_EQ(pile.blocks.at(1).row, 7);
    EXPECT_EQ(picture(3, 7, 1, 2), (std::vector<std::string>{"w", "b"}));
}

TEST_F(PileTest, APieceWhoseLowerLeftCellIsTakenKeepsItsColourOrder) {
    // The upper-left block is white and the lower-left blue: after the hand
    // over column 4 must still read white over blue over the pile block.
    put(SquareWhite, 4, 7);
    // Cells have to be found from the lowest row up. The blue block wants row 7, which the pile
    // holds, and moves to row 6; the white one then finds row 6 taken and moves to row 5. In list
    // order white would keep row 6 and blue would end above it in row 5, swapping the colours.
    pile.addBlocks(locked({{White, 4, 6}, {Blue, 5, 6}, {Blue, 4, 7}, {White, 5, 7}}));
    EXPECT_EQ(picture(4, 4, 2, 4), (std::vector<std::string>{"..", "w.", "bb", "Ww"}));
    ASSERT_EQ(pile.blocks.size(), 5u);
    EXPECT_EQ(pile.blocks.at(1).row, 5) << "blocks are appended in list order";
    EXPECT_EQ(pile.blocks.at(3).row, 6);
}

// The search goes up from the wanted row first and turns downwards only when nothing above is
// free. Wanting row 8 with rows 6 to 9 full gives row 5; wanting row 2 with rows 0 to 3 full gives
// row 4. A full column has no place left, and the block is dropped without disturbing the pile.
TEST_F(PileTest, ATakenCellSendsTheBlockToTheNearestFreeCellAboveElseBelow) {
    struct Case {
        const char* name;
        std::vector<int> pileRows;  // pile blocks in column 2
        int handedRow;
        int expectedRow;  // -1: the block is dropped
    };
    std::vector<int> fullColumn;
    for (int row = 0; row < 12; ++row) fullColumn.push_back(row);
    const Case cases[] = {
        {"free cell", {9}, 5, 5},
        {"stacked pile blocks above", {6, 7, 8, 9}, 8, 5},
        {"up into the bench rows", {2, 3, 4}, 4, 1},
        {"nothing free above", {0, 1, 2, 3}, 2, 4},
        {"full column", fullColumn, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile.setUp(pile_test::kField);
        for (int row : c.pileRows) put(Blue, 2, row);
        pile.addBlocks(locked({{White, 2, c.handedRow}}));
        // Joins the twelve one-letter lines of column 2 into one string, so a letter's position in
        // it is its row.
        const std::string column = [&] {
            std::string letters;
            for (const std::string& line : picture(2, 0, 1, 12)) letters += line;
            return letters;
        }();
        EXPECT_EQ(column.find('?'), std::string::npos) << column;
        if (c.expectedRow < 0) {
            EXPECT_EQ(pile.blocks.size(), c.pileRows.size());
            EXPECT_EQ(column.find('w'), std::string::npos) << column;
        } else {
            EXPECT_EQ(column.find('w'), static_cast<std::size_t>(c.expectedRow)) << column;
        }
    }
}

// Within one row the list order decides: white comes first and keeps row 10, and blue, finding it
// taken, goes up to row 9.
TEST_F(PileTest, TwoBlocksHandedOverForOneCellBothStay) {
    pile.addBlocks(locked({{White, 8, 10}, {Blue, 8, 10}}));
    EXPECT_EQ(picture(8, 9, 1, 2), (std::vector<std::string>{"b", "w"}))
        << "the earlier block of the list keeps the cell";
}

// ---- Steady frames ----------------------------------------------------------

TEST_F(PileTest, PlayFramesDoNotTouchTheHeap) {
    hl::Options quiet;
    quiet.record = false;
    hl::reset(quiet);
    pile_test::useGameData();
    pile.setUp(pile_test::kField);
    put(0, 10, {"ww", "ww"});
    put(5, 4, {"b"});
    CellGrid cells(12, std::vector<int>(16, Empty));
    const LockedBlocks piece = locked({{Blue, 9, 2}, {Blue, 10, 2}, {White, 9, 3}, {White, 10, 3}});

    const AllocationCount count;
    // Forty frames cover more than two passes over the 16 columns. The lone block needs seven
    // steps to land and the piece, added at frame 3, needs eight, so gravity first returns 0 at
    // frame 20 and the marking is exercised too.
    for (int frame = 0; frame < 40; ++frame) {
        pile.addBlocks(frame == 3 ? piece : LockedBlocks{});
        // A call between steps returns -1, so squares are marked only after a step in which
        // nothing moved, and not once the pile has overflowed.
        if (pile.gravityStep() == 0 && !pile.overflow) pile.markSquares();
        pile.columnHasMarked(frame % 16);
        pile.eraseAtLine(frame % 16);
        pile.removeTopRows();
        pile.writeInto(cells);
    }
    EXPECT_EQ(count.made(), 0u);
}
