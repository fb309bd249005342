// Square marking: which blocks a scan marks, and how many squares it counts
// as newly marked (each is one square sound in play).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PilePicture.h"

using namespace rules_test;

// A 2 x 2 window is a square when its four blocks share a colour, marked or not. It counts as new
// only if at least one of the four was still unmarked.
TEST_F(PileTest, MarkingTurnsEveryOneColourSquareIntoMarkedBlocks) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // laid out with its top-left at (0, 8)
        std::vector<std::string> after;
        int squares;
    };
    // Squares may overlap and each window counts: two rows of three hold two windows, and three
    // rows of three hold four. Three marked blocks and a plain one of the same colour count 1,
    // while four marked ones count 0. A marked blue block still breaks a white square, because
    // marking does not hide the colour.
    const Case cases[] = {
        {"empty pile", {"....", "....", "....", "...."}, {"....", "....", "....", "...."}, 0},
        {"white square", {"....", "....", "ww..", "ww.."}, {"....", "....", "WW..", "WW.."}, 1},
        {"blue square", {"....", ".bb.", ".bb.", "...."}, {"....", ".BB.", ".BB.", "...."}, 1},
        {"blue lower right", {"....", "....", "ww..", "wb.."}, {"....", "....", "ww..", "wb.."}, 0},
        {"blue upper left", {"....", "....", "bw..", "ww.."}, {"....", "....", "bw..", "ww.."}, 0},
        {"blue upper right", {"....", "....", "wb..", "ww.."}, {"....", "....", "wb..", "ww.."}, 0},
        {"blue lower left", {"....", "....", "ww..", "bw.."}, {"....", "....", "ww..", "bw.."}, 0},
        {"marked blue among white", {"....", "....", "Bw..", "ww.."}, {"....", "....", "Bw..", "ww.."}, 0},
        {"already marked", {"....", "....", "WW..", "WW.."}, {"....", "....", "WW..", "WW.."}, 0},
        {"three marked and one not", {"....", "....", "WW..", "Ww.."}, {"....", "....", "WW..", "WW.."}, 1},
        {"marked of both colours crossed", {"....", "....", "WB..", "BW.."}, {"....", "....", "WB..", "BW.."}, 0},
        {"two rows of three", {"....", "....", "www.", "www."}, {"....", "....", "WWW.", "WWW."}, 2},
        {"three rows of three", {"....", "www.", "www.", "www."}, {"....", "WWW.", "WWW.", "WWW."}, 4},
        {"white beside blue", {"....", "....", "wwbb", "wwbb"}, {"....", "....", "WWBB", "WWBB"}, 2},
        {"L of three", {"....", "....", "w...", "ww.."}, {"....", "....", "w...", "ww.."}, 0},
        {"diagonal neighbours", {"....", "ww..", "wwww", "..ww"}, {"....", "WW..", "WWWW", "..WW"}, 2},
        {"checker", {"....", "....", "wbwb", "bwbw"}, {"....", "....", "wbwb", "bwbw"}, 0},
        {"touching a marked square", {"....", "..w.", "WWw.", "WW.."}, {"....", "..w.", "WWw.", "WW.."}, 0},
        {"overlapping a marked square", {"....", "....", "WWw.", "WWw."}, {"....", "....", "WWW.", "WWW."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile.reset(kField);
        // The rows come from a vector, which the picture helper does not take, so each goes in as
        // a one-line picture of its own.
        for (int r = 0; r < 4; ++r) put(0, 8 + r, {std::string_view(c.before.at(static_cast<std::size_t>(r)))});
        EXPECT_EQ(pile.markSquares(), c.squares);
        EXPECT_EQ(picture(0, 8, 4, 4), c.after);
        // Marked blocks still form squares, but with no unmarked block among them they add
        // nothing, so a square is reported only once.
        EXPECT_EQ(pile.markSquares(), 0) << "a second scan finds nothing new";
    }
}

TEST_F(PileTest, SquaresAreFoundAnywhereInTheField) {
    // Corners of the field: the windows at column 0 and row 0 have their
    // lower-right block in column 1 and row 1.
    put(0, 0, {"bb"});
    put(0, 1, {"bb"});
    // Columns 14 and 15 are the last two of the field, so a scan that stops one column early would
    // miss this square and the one below it.
    put(14, 0, {"ww", "ww"});
    put(0, 10, {"ww", "ww"});
    put(14, 10, {"bb", "bb"});
    // The four squares lie far apart, so no window spans two of them and the count is exactly one
    // for each corner.
    EXPECT_EQ(pile.markSquares(), 4);
    EXPECT_EQ(picture(0, 0, 2, 2), (std::vector<std::string>{"BB", "BB"}));
    EXPECT_EQ(picture(14, 0, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    EXPECT_EQ(picture(0, 10, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    EXPECT_EQ(picture(14, 10, 2, 2), (std::vector<std::string>{"BB", "BB"}));
}

TEST_F(PileTest, MarkingFollowsTheCellsNotTheOrderOfArrival) {
    // The same square handed in scrambled order, next to a blue block.
    put(SquareWhite, 6, 11);
    // The blue block fills the cell beside the square. The window over columns 7 and 8 must not
    // match.
    put(Blue, 8, 11);
    put(White, 7, 10);
    put(White, 6, 10);
    // This block completes the square. With one block marked from the start and three plain ones,
    // the scan counts it as one new square.
    put(White, 7, 11);
    EXPECT_EQ(pile.markSquares(), 1);
    EXPECT_EQ(picture(6, 10, 3, 2), (std::vector<std::string>{"WW.", "WWb"}));
    // The three plain blocks change kind in their places in the list. Marking by removing and
    // adding blocks again would move them to the end.
    EXPECT_EQ(listed(pile), (std::vector<Block>{{SquareWhite, 6, 11}, {Blue, 8, 11}, {SquareWhite, 7, 10},
                                                {SquareWhite, 6, 10}, {SquareWhite, 7, 11}}))
        << "marking changes kinds, never the order of arrival";
}
