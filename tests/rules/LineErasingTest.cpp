// Erasing at the Timeline: which marked columns vanish for a line position,
// how many blocks that is, and a square met by the moving line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PilePicture.h"
#include "rules/CellMask.h"
#include "rules/Timeline.h"

using namespace rules_test;

// Capital letters are marked blocks. The picture starts at column 2, so its second and fourth
// letters fall in columns 3 and 5. Column 5 holds b over B: one marked block is enough, whatever
// lies above it. Column 4 has only an unmarked w and stays false.
TEST_F(PileTest, ColumnHasMarkedLooksForMarkedBlocksOfEitherColour) {
    put(2, 10, {"wW.b", "bWwB"});
    const bool expected[] = {false, false, false, true, false, true, false};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(pile.columnHasMarked(column), expected[column]) << "column " << column;
    }
}

// The erase runs left from the line's column through neighbouring columns that hold a marked
// block, but only if the column to the right of the line has none. With WW.WWW and the line on 5,
// columns 5, 4 and 3 go, which is 6 blocks. Column 2 holds only an unmarked b, so columns 0 and 1
// stay. Blocks above a gap are not moved down here.
TEST_F(PileTest, TheLineErasesTheMarkedGroupWhoseRightEdgeItStandsOn) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // all 16 columns, rows 9 to 11
        int line;
        std::vector<std::string> after;
        int erased;
    };
    const Case cases[] = {
        {"square in 5 and 6, line on 5: waits for column 6",
         {"................", ".....WW.........", ".....WW........."}, 5,
         {"................", ".....WW.........", ".....WW........."}, 0},
        {"square in 5 and 6, line on 6",
         {"................", ".....WW.........", ".....WW........."}, 6,
         {"................", "................", "................"}, 4},
        {"square in 14 and 15, line on 15: the last column never waits",
         {"................", "..............BB", "..............BB"}, 15,
         {"................", "................", "................"}, 4},
        {"marks the line has passed wait for the next sweep",
         {"................", "..WW............", "..WW............"}, 10,
         {"................", "..WW............", "..WW............"}, 0},
        {"only marked blocks go, unmarked ones stay in order",
         {".....w..........", "....bWW.........", "....WWwb........"}, 6,
         {".....w..........", "....b...........", "......wb........"}, 4},
        {"a column without marks ends the group",
         {"................", "WW.WWW..........", "WWbWWW.........."}, 5,
         {"................", "WW..............", "WWb............."}, 6},
        {"marks need not touch across columns",
         {"....B...........", "................", ".....W.........."}, 5,
         {"................", "................", "................"}, 2},
        {"line on 1 erases columns 1 and 0 and never wraps to 15",
         {"...............B", "WW.............B", "BW.w...........B"}, 1,
         {"...............B", "...............B", "...w...........B"}, 4},
        {"line on 0 with marks in 1 waits",
         {"................", "WW..............", "WW.............."}, 0,
         {"................", "WW..............", "WW.............."}, 0},
        {"line on a column without marks erases nothing",
         {"................", "WW..............", "WW.............."}, 3,
         {"................", "WW..............", "WW.............."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's pile, so it is emptied before each picture is put in.
        pile.reset(kField);
        for (int r = 0; r < 3; ++r) put(0, 9 + r, {std::string_view(c.before.at(static_cast<std::size_t>(r)))});
        const std::size_t blocks = pile.size();
        CellMask gathered;
        // Gathering has to come before the erase: afterwards the marked blocks are gone and there
        // would be nothing left to compare with.
        const int gatheredCount = pile.markedGroupAt(c.line, gathered);
        CellMask erased;
        EXPECT_EQ(pile.eraseAtLine(c.line, erased), c.erased);
        EXPECT_EQ(picture(0, 9, 16, 3), c.after);
        EXPECT_EQ(pile.size(), blocks - static_cast<std::size_t>(c.erased));
        // The cells reported are exactly those whose block went.
        CellMask gone;
        // The expected mask comes from the two pictures alone: a cell filled before and empty
        // after has lost its block. Picture row 0 is field row 9.
        for (std::size_t r = 0; r < 3; ++r) {
            for (std::size_t column = 0; column < 16; ++column) {
                if (c.before[r][column] != '.' && c.after[r][column] == '.') {
                    gone.add(9 + static_cast<int>(r), static_cast<int>(column));
                }
            }
        }
        EXPECT_EQ(erased.count(), c.erased);
        EXPECT_TRUE(erased == gone);
        // Standing on the group's right edge, the line erases what it gathers.
        if (c.erased > 0) {
            // Cases that erase nothing are left out because the two calls may differ there. With a
            // square in 5 and 6 and the line on 5, gathering takes the two blocks of column 5
            // while the erase still waits for column 6.
            EXPECT_EQ(gatheredCount, c.erased);
            EXPECT_TRUE(gathered == erased);
        }
    }
}

// Unlike the erase, gathering does not wait for the group's right edge. In the first case the line
// stands on 2 and marks go on in column 3, yet columns 2, 1 and 0 are gathered: two blocks in row
// 10 and three in row 11.
TEST_F(PileTest, TheLineGathersTheMarkedColumnsFromItsOwnLeftward) {
    struct Case {
        const char* name;
        std::vector<std::string> pile;      // rows 10 and 11
        int line;
        std::vector<std::string> gathered;  // 'x' where a gathered block stands
    };
    const Case cases[] = {
        {"its own column and the marked ones left of it, though marks go on to its right",
         {".WWW.W", "BWWW.W"}, 2, {".xx...", "xxx..."}},
        {"a column without marks under it: nothing", {"WW.W", "WW.W"}, 2, {"....", "...."}},
        {"never past column 0", {"W...", "B..."}, 0, {"x...", "x..."}},
        {"only the marked blocks", {"wW..", "Wb.."}, 1, {".x..", "x..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile.reset(kField);
        for (int r = 0; r < 2; ++r) put(0, 10 + r, {std::string_view(c.pile.at(static_cast<std::size_t>(r)))});
        const std::size_t blocks = pile.size();
        CellMask gathered;
        const int count = pile.markedGroupAt(c.line, gathered);
        int expected = 0;
        // The whole field is scanned, not just the picture, so a stray cell reported outside it
        // fails too.
        for (int r = 0; r < kFieldRows; ++r) {
            for (int column = 0; column < kFieldColumns; ++column) {
                // For r below 10 this wraps to a huge index. It is harmless only because the r >=
                // 10 test below comes first and stops the evaluation before the row is used.
                const std::size_t row = static_cast<std::size_t>(r - 10);
                const bool wanted = r >= 10 && static_cast<std::size_t>(column) < c.gathered[row].size() &&
                                    c.gathered[row][static_cast<std::size_t>(column)] == 'x';
                EXPECT_EQ(gathered.has(r, column), wanted) << r << ", " << column;
                expected += wanted;
            }
        }
        EXPECT_EQ(count, expected);
        EXPECT_EQ(pile.size(), blocks)
            << "gathering takes nothing away";
    }
}

// The two marked blocks sit between others in the list, at the second and fourth place. Filling a
// hole with the last block would also leave three blocks, but in another order, so the list is
// compared as a whole.
TEST_F(PileTest, ErasingKeepsTheOrderOfTheRemainingBlocks) {
    put(Blue, 0, 11);
    put(SquareWhite, 3, 11);
    put(White, 5, 11);
    put(SquareWhite, 3, 10);
    put(Blue, 9, 11);
    ASSERT_EQ(pile.eraseAtLine(3), 2);
    EXPECT_EQ(listed(pile), (std::vector<Block>{{Blue, 0, 11}, {White, 5, 11}, {Blue, 9, 11}}));
}

TEST_F(PileTest, TwoGroupsVanishSeparatelyWhenTheLineReachesEachRightEdge) {
    put(2, 10, {"WW.BB", "WW.BB"});
    EXPECT_EQ(pile.eraseAtLine(3), 4);
    EXPECT_EQ(picture(2, 10, 5, 2), (std::vector<std::string>{"...BB", "...BB"}));
    // Column 6 is still marked, so the second group waits, and the line on 6 then takes both of
    // its columns.
    EXPECT_EQ(pile.eraseAtLine(5), 0);
    EXPECT_EQ(pile.eraseAtLine(6), 4);
    EXPECT_EQ(pile.size(), 0u);
}

TEST_F(PileTest, ASquareMetByTheMovingLineVanishesAndGivesARunOfOne) {
    // The frame's order: test the line's column, move, erase at the new column.
    Timeline timeline;
    timeline.reset(kFieldColumns);
    put(5, 10, {"WW", "WW"});
    std::vector<int> vanishFrames;
    int sweepErased = 0;
    // Stays at -1 if no sweep ends within the loop, so the final check for 1 also proves that the
    // sweep was completed.
    int longestRunAtSweepEnd = -1;
    for (int t = 0; t <= (kFieldColumns - 1) * kTimelinePeriod; ++t) {
        // The hit is read at the column the line is about to leave. Column 5 is still marked then,
        // but the move to 6 erases both columns, so column 6 is empty when its turn comes. A
        // square two columns wide therefore gives a run of 1, not 2.
        const bool hit = pile.columnHasMarked(timeline.column);
        const int column = timeline.advance(hit);
        const int erased = pile.eraseAtLine(column);
        if (erased > 0) vanishFrames.push_back(t);
        sweepErased += erased;
        if (timeline.sweepDone) longestRunAtSweepEnd = timeline.longestRun;
    }
    EXPECT_EQ(vanishFrames, std::vector<int>{5 * kTimelinePeriod}) << "the move from column 5 to column 6";
    EXPECT_EQ(sweepErased, 4);
    EXPECT_EQ(longestRunAtSweepEnd, 1);
}
