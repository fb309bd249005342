// The pile: a fresh start, the gravity schedule and fall, the bench rows and
// overflow, writing into the cell grid, handing a locked piece over without
// two blocks in one cell, and the order of arrival it lists its blocks in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "CellRows.h"
#include "PilePicture.h"

using namespace rules_test;

// ---- A fresh pile ------------------------------------------------------------

TEST_F(PileTest, AResetStartsAFreshPile) {
    // Four blocks in the bench rows are the smallest number that makes removeTopRows set overflow.
    // The blocks put afterwards and the single gravityStep leave a filled list, occupied cells and
    // a counter of 1, so the reset has something to clear in each.
    put(0, 0, {"wwww"});
    pile.removeTopRows();
    put(3, 9, {"b", "b"});
    put(15, 11, {"W"});
    pile.gravityStep();
    ASSERT_TRUE(pile.overflow);
    ASSERT_EQ(pile.frameCounter, 1);

    // The first pass resets to the same size, the second to a smaller field. The gravityStep at
    // the end of the first pass leaves the counter at 1 again, so the second reset also starts
    // from a used pile.
    for (const FieldSize size : {kField, FieldSize{5, 4}}) {
        SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
        pile.reset(size);
        EXPECT_EQ(pile.fieldSize(), size);
        EXPECT_FALSE(pile.overflow);
        EXPECT_EQ(pile.frameCounter, 0);
        EXPECT_EQ(pile.size(), 0u);
        EXPECT_TRUE(listed(pile).empty());
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.columns; ++c) EXPECT_EQ(pile.kindAt(r, c), Empty) << r << ", " << c;
        }
        // A result of 0 means a step ran and moved nothing; a call without a step would give -1.
        EXPECT_EQ(pile.gravityStep(), 0) << "the first call of a new game is a step";
    }
    // kindAt takes the row first, so this asks for row 0, column 5, one past the last column of
    // the 5 x 4 field.
    EXPECT_THROW(pile.kindAt(0, 5), std::out_of_range) << "the smaller field ends at column 4";
}

// ---- Gravity ----------------------------------------------------------------

TEST_F(PileTest, GravityStepsOnEveryOtherCallStartingWithTheFirst) {
    // On an empty pile a step moves nothing and returns 0, while a call between steps returns -1.
    // The two results must stay distinct, because callers use 0 to recognise a settled pile.
    const int expected[] = {0, -1, 0, -1, 0};
    for (int call = 0; call < 5; ++call) {
        EXPECT_EQ(pile.gravityStep(), expected[call]) << "call " << call;
    }
    // The counter goes up on each call, whether or not that call is a step.
    EXPECT_EQ(pile.frameCounter, 5);
}

// A gap anywhere below a block makes it fall, not only a gap directly beneath it. A stack
// therefore moves as one: the block in row 5 rests on the one in row 6, yet both drop in the first
// step.
TEST_F(PileTest, EveryBlockWithAGapBelowDropsOneRowPerStep) {
    // The rows of column 4 after one step, top first, and the number of blocks that step moved.
    struct Step {
        std::vector<int> rows;
        int moved;
    };
    // The start is rows 5, 6, 8 and 11. Step one moves three blocks, to 6, 7 and 9, and step two
    // moves them to 7, 8 and 10. The block in row 10 now rests on row 11, so step three moves only
    // the upper two, and step four finds no gap left.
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
        // This is the call between two steps. It must move nothing, and it brings the counter back
        // to a step for the next pass of the loop.
        EXPECT_EQ(pile.gravityStep(), -1);
        EXPECT_EQ(rowsIn(4), step.rows);
        EXPECT_EQ(rowsIn(9), std::vector<int>{11});
    }
    EXPECT_EQ(listed(pile), (std::vector<Block>{{White, 4, 8}, {Blue, 4, 9}, {White, 4, 10}, {Blue, 4, 11},
                                                {SquareBlue, 9, 11}}))
        << "falling keeps the blocks' kinds and order of arrival";
}

TEST_F(PileTest, ABlockFallsToTheBottomAndStays) {
    put(Blue, 7, 3);
    // From row 3 down to row 11 takes eight steps of one row each.
    for (int step = 1; step <= 8; ++step) {
        ASSERT_EQ(pile.gravityStep(), 1) << "step " << step;
        // Uses up the call between steps, so that each pass of the loop begins with a step.
        pile.gravityStep();
        EXPECT_EQ(rowsIn(7), std::vector<int>{3 + step});
    }
    EXPECT_EQ(pile.gravityStep(), 0);
    EXPECT_EQ(rowsIn(7), std::vector<int>{kFieldRows - 1});
}

// A wrapping step sets the counter to 0 instead of counting on, and 0 is itself a step. That is
// the one place where two steps come without a -1 call between them.
TEST_F(PileTest, TheCounterWrapsOnlyOnAStepPastTheLimitSoTwoStepsFollowEachOther) {
    struct Call {
        int result;
        int counterAfter;
    };
    // Here t is the counter before the call. Steps fall on even values of t, so these rows rely on
    // kCounterWrap being odd: limit - 1 and limit + 1 are steps, and the limit itself is not.
    const Call calls[] = {
        {0, kCounterWrap},       // t = limit - 1: a step, not past the limit yet
        {-1, kCounterWrap + 1},  // t = limit: no step, so no reset either
        {0, 0},                  // t = limit + 1: a step that resets
        {0, 1},                  // t = 0: a step again
        {-1, 2},
    };
    pile.frameCounter = kCounterWrap - 1;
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
    // Three and four sit on either side of the threshold. The empty case shows that a call with
    // nothing to remove leaves overflow unset.
    const Case cases[] = {
        {"none", {}, false},
        {"three", {0, 5, 9}, false},
        {"four", {0, 1, 2, 3}, true},
        {"six", {0, 1, 2, 3, 4, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset is needed for each case because overflow, once set, stays set until the pile
        // is reset.
        pile.reset(kField);
        // The two survivors arrive before and after the bench blocks, so the removal has to close
        // a hole in the middle of the list without changing their order.
        put(White, 0, 2);
        for (int column : c.benchColumns) put(Blue, column, 1);
        put(Blue, 15, 11);
        EXPECT_EQ(pile.removeTopRows(), c.overflow);
        EXPECT_EQ(pile.overflow, c.overflow);
        EXPECT_EQ(pile.size(), 2u);
        EXPECT_EQ(listed(pile), (std::vector<Block>{{White, 0, 2}, {Blue, 15, 11}}))
            << "row 2 is not a bench row, and the rest keep their order";
    }
}

TEST_F(PileTest, OverflowStaysSetOnLaterCalls) {
    // Two blocks in each bench row overflow together: the four are counted over both rows, not row
    // by row.
    put(0, 0, {"ww", "bb"});
    ASSERT_TRUE(pile.removeTopRows());
    // The pile is already empty here, so the result is the kept overflow flag and not the outcome
    // of this call's own count.
    EXPECT_TRUE(pile.removeTopRows());
    // Three blocks would not overflow a fresh pile, and they are still removed although overflow
    // is already set.
    put(0, 1, {"www"});
    EXPECT_TRUE(pile.removeTopRows());
    EXPECT_EQ(pile.size(), 0u);
    EXPECT_EQ(picture(0, 0, 3, 2), (std::vector<std::string>{"...", "..."}));
}

// ---- Writing into the cell grid ---------------------------------------------

TEST_F(PileTest, WriteIntoSetsTheBlocksCellsAndNothingElse) {
    Grid<int> cells;
    cells.reset(kField, Empty);
    // The bench row and the timeline mark stand for what other parts have drawn into the grid.
    // Clearing the cells where the pile has no block would lose them.
    for (int c = 0; c < kFieldColumns; ++c) cells.at(0, c) = Bench;
    cells.at(5, 5) = TimelineMark;
    const CellRows before = rowsOf(cells);
    pile.writeInto(cells);
    EXPECT_EQ(rowsOf(cells), before) << "an empty pile writes nothing";

    put(0, 10, {"wB", "Wb"});
    // A pile block in a bench row replaces the Bench value of its cell.
    put(Blue, 7, 0);
    cells.at(11, 0) = Blue;  // a piece block under a pile block
    pile.writeInto(cells);
    CellRows expected = before;
    expected.at(10).at(0) = White;
    expected.at(10).at(1) = SquareBlue;
    expected.at(11).at(0) = SquareWhite;
    expected.at(11).at(1) = Blue;
    expected.at(0).at(7) = Blue;
    EXPECT_EQ(rowsOf(cells), expected);
}

// ---- Handing a locked piece over ---------------------------------------------

TEST_F(PileTest, BlocksHandedOverOntoFreeCellsKeepTheirCellsAndListOrder) {
    put(0, 11, {"bb"});
    // The lower right block comes before the lower left one, so a list rebuilt by scanning the
    // cells would not match this order.
    const Handed piece = {{{White, 6, 4}, {Blue, 7, 4}, {Blue, 7, 5}, {White, 6, 5}}};
    pile.addBlocks(piece);
    EXPECT_EQ(listed(pile), (std::vector<Block>{{Blue, 0, 11}, {Blue, 1, 11}, piece[0], piece[1], piece[2], piece[3]}));
    EXPECT_EQ(pile.size(), 6u);
}

TEST_F(PileTest, ATakenCellSendsTheBlockToTheNearestFreeCellAboveElseBelow) {
    // A piece in columns 2 and 3 with white over blue in column 2, where the
    // pile's marked blue blocks lie; column 3 is free.
    struct Case {
        const char* name;
        std::vector<int> pileRows;  // pile blocks in column 2
        int handedRow;              // the piece's top row
        const char* column;         // column 2 afterwards, top row first
    };
    std::vector<int> fullColumn;
    for (int row = 0; row < kFieldRows; ++row) fullColumn.push_back(row);
    // The lower block is settled first. With pile blocks in rows 6 to 9 and a piece at row 8, blue
    // wants row 9 and rises to 5, then white wants row 8 and rises to 4. With rows 0 to 3 filled,
    // blue takes row 4 and white row 5, which turns their order round.
    const Case cases[] = {
        {"free cells", {9}, 5, ".....wb..B.."},
        {"the lower cell taken", {8}, 7, "......wbB..."},
        {"stacked pile blocks", {6, 7, 8, 9}, 8, "....wbBBBB.."},
        {"up into the bench rows", {2, 3, 4}, 3, "wbBBB......."},
        {"nothing free above: below, lower block first", {0, 1, 2, 3}, 2, "BBBBbw......"},
        {"full column: both dropped", fullColumn, 6, "BBBBBBBBBBBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile.reset(kField);
        // SquareBlue reads as B, which keeps the pile's own blocks apart from the handed w and b
        // in the column string.
        for (int row : c.pileRows) put(SquareBlue, 2, row);
        const int r = c.handedRow;
        pile.addBlocks({{{White, 2, r}, {Blue, 3, r}, {White, 3, r + 1}, {Blue, 2, r + 1}}});

        // Each picture line is one letter wide, so joining them spells the column from top to
        // bottom.
        std::string column;
        for (const std::string& line : picture(2, 0, 1, kFieldRows)) column += line;
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(rowsIn(3), (std::vector<int>{r, r + 1})) << "a free cell keeps its block";
        // Only the handed white block can show as w. Without it both blocks for column 2 were
        // dropped, and just the two in column 3 were added.
        const std::size_t kept = std::string(c.column).find('w') == std::string::npos ? 2 : 4;
        EXPECT_EQ(pile.size(), c.pileRows.size() + kept);
        EXPECT_EQ(listed(pile).size(), pile.size());
    }
}

TEST_F(PileTest, APieceWhoseLowerLeftCellIsTakenKeepsItsColourOrderAndArrivesInListOrder) {
    // The upper-left block is white and the lower-left blue: after the hand
    // over column 4 must still read white over blue over the pile block.
    put(SquareWhite, 4, 7);
    // Blue finds row 7 taken and moves up to row 6, which is where white was to go, so white moves
    // on to row 5. Settling white first would leave it in row 6 and send blue above it.
    pile.addBlocks({{{White, 4, 6}, {Blue, 5, 6}, {Blue, 4, 7}, {White, 5, 7}}});
    EXPECT_EQ(picture(4, 4, 2, 4), (std::vector<std::string>{"..", "w.", "bb", "Ww"}));
    // The list follows the order of the hand-over, white before the lower left blue, even though
    // the lower block's cell is settled first.
    EXPECT_EQ(listed(pile),
              (std::vector<Block>{{SquareWhite, 4, 7}, {White, 4, 5}, {Blue, 5, 6}, {Blue, 4, 6}, {White, 5, 7}}));
}

TEST_F(PileTest, TwoBlocksHandedOverForOneCellBothStay) {
    // White and blue both ask for column 8, row 10. White keeps it, and blue goes to the nearest
    // free cell above, row 9.
    pile.addBlocks({{{White, 8, 10}, {Blue, 8, 10}, {White, 9, 10}, {Blue, 9, 11}}});
    EXPECT_EQ(picture(8, 9, 1, 2), (std::vector<std::string>{"b", "w"}))
        << "the earlier block of the list keeps the cell";
    EXPECT_EQ(pile.size(), 4u);
}

// ---- Order of arrival ---------------------------------------------------------

TEST_F(PileTest, ListingKeepsTheOrderOfArrivalThroughGravityErasingAndTheBenchRows) {
    // Listed cell by cell, row by row, these blocks would come out in another
    // order at every stage: the later pieces lie higher up, and within each
    // piece the bottom-right block arrives before the bottom-left one.
    pile.addBlocks({{{White, 2, 10}, {White, 3, 10}, {Blue, 3, 11}, {Blue, 2, 11}}});
    // This marked square arrives second, so erasing it later takes blocks out of the middle of the
    // list.
    pile.addBlocks({{{SquareWhite, 0, 10}, {SquareWhite, 1, 10}, {SquareWhite, 1, 11}, {SquareWhite, 0, 11}}});
    pile.addBlocks({{{Blue, 6, 3}, {White, 7, 3}, {White, 7, 4}, {Blue, 6, 4}}});
    pile.addBlocks({{{White, 10, 1}, {Blue, 11, 1}, {Blue, 11, 2}, {White, 10, 2}}});
    const std::vector<Block> first = {{White, 2, 10}, {White, 3, 10}, {Blue, 3, 11}, {Blue, 2, 11}};

    // Only two blocks lie in the bench rows, the upper half of the last piece, so they are removed
    // without an overflow.
    ASSERT_FALSE(pile.removeTopRows());
    EXPECT_EQ(listed(pile), (std::vector<Block>{first[0], first[1], first[2], first[3],
                                                {SquareWhite, 0, 10}, {SquareWhite, 1, 10}, {SquareWhite, 1, 11},
                                                {SquareWhite, 0, 11},
                                                {Blue, 6, 3}, {White, 7, 3}, {White, 7, 4}, {Blue, 6, 4},
                                                {Blue, 11, 2}, {White, 10, 2}}));
    // A call for column 1 takes the whole square, the two blocks in column 0 included.
    ASSERT_EQ(pile.eraseAtLine(1), 4);
    // Only 0 ends the loop. The -1 of a call between steps must not, or the loop would stop with
    // blocks still in the air.
    while (pile.gravityStep() != 0) {
    }
    EXPECT_EQ(listed(pile), (std::vector<Block>{first[0], first[1], first[2], first[3],
                                                {Blue, 6, 10}, {White, 7, 10}, {White, 7, 11}, {Blue, 6, 11},
                                                {Blue, 11, 11}, {White, 10, 11}}));
}

// ---- Steady frames ----------------------------------------------------------

TEST_F(PileTest, PlayFramesDoNotTouchTheHeap) {
    put(0, 10, {"ww", "ww"});
    put(5, 4, {"b"});
    Grid<int> cells;
    cells.reset(kField, Empty);
    // The grid, the piece and the list are built before the count begins, so their own set-up is
    // not counted.
    const Handed piece = {{{Blue, 9, 2}, {Blue, 10, 2}, {White, 10, 3}, {White, 9, 3}}};
    Pile::BlockList list;

    const AllocationCount count;
    // The pile first settles in frame 20, once the piece has fallen eight rows, and only then is
    // the white square marked. The line comes back to columns 0 and 1 in frames 32 and 33, so a
    // much shorter loop would never erase it.
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 3) pile.addBlocks(piece);
        // Squares are marked only on a step that moved nothing; -1 does not count as settled.
        if (pile.gravityStep() == 0 && !pile.overflow) pile.markSquares();
        pile.columnHasMarked(frame % kFieldColumns);
        pile.eraseAtLine(frame % kFieldColumns);
        pile.removeTopRows();
        pile.writeInto(cells);
        pile.listBlocks(list);
    }
    EXPECT_EQ(count.made(), 0u);
    // Four white blocks, one blue and the piece of four make nine, and none of them is ever in a
    // bench row. Fewer than nine therefore means that eraseAtLine removed some.
    EXPECT_LT(pile.size(), 9u) << "the squares were marked and erased on the way";
}
