// The pile's scans give the same results however they are done: on a field
// too wide for the bit masks, with two blocks in one cell, and with blocks
// changed behind the pile's back between two scans. Rebuilding the index
// only when blocks moved, and skipping a step or a marking pass over the
// same blocks, never shows.

#include <gtest/gtest.h>

#include <vector>

#include "PileFixture.h"

namespace hl = platform::headless;
using pile_test::PileTest;

namespace {

// The index a full rebuild gives: -1, or the last block lying in the cell.
std::vector<std::vector<int>> indexOf(const std::vector<Block>& blocks, int columns, int rows) {
    std::vector<std::vector<int>> index(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), -1));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        index.at(static_cast<std::size_t>(blocks[i].row)).at(static_cast<std::size_t>(blocks[i].column)) = static_cast<int>(i);
    }
    return index;
}

}  // namespace

TEST_F(PileTest, TheIndexFollowsBlocksMovedFromOutside) {
    put(3, 9, {"wb", "bw"});
    pile.rebuildIndex();
    EXPECT_EQ(pile.index(), indexOf(pile.blocks, 16, 12));
    pile.blocks.at(1).row = 5;  // moved by hand, no operation of the pile told
    pile.rebuildIndex();
    EXPECT_EQ(pile.index(), indexOf(pile.blocks, 16, 12));
    std::swap(pile.blocks.at(0), pile.blocks.at(3));  // same cells, other order
    pile.rebuildIndex();
    EXPECT_EQ(pile.index(), indexOf(pile.blocks, 16, 12));
}

TEST_F(PileTest, ASettledPileStaysAtRestUntilABlockIsMovedFromOutside) {
    put(3, 10, {"w", "w"});
    EXPECT_EQ(pile.gravityStep(), 0);
    EXPECT_EQ(pile.gravityStep(), -1);
    EXPECT_EQ(pile.gravityStep(), 0);
    pile.blocks.at(0).row = 4;  // lifted by hand: it falls again
    EXPECT_EQ(pile.gravityStep(), -1);
    EXPECT_EQ(pile.gravityStep(), 1);
    EXPECT_EQ(pile.blocks.at(0).row, 5);
}

TEST_F(PileTest, MarkingAgainAfterABlockChangedFromOutsideMarksTheNewSquare) {
    put(0, 10, {"ww", "ww"});
    pile.markSquares();
    EXPECT_EQ(picture(0, 10, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    put(5, 10, {"bb", "b."});
    hl::clearRecording();
    pile.markSquares();
    EXPECT_EQ(plays("Data/square.mp3"), 0) << "nothing new to mark";
    pile.blocks.push_back({Blue, 6, 11});
    pile.markSquares();
    EXPECT_EQ(picture(5, 10, 2, 2), (std::vector<std::string>{"BB", "BB"}));
    EXPECT_EQ(plays("Data/square.mp3"), 1);
    pile.blocks.at(0).kind = White;  // unmarked by hand: marked again, with its sound
    pile.markSquares();
    EXPECT_EQ(picture(0, 10, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    EXPECT_EQ(plays("Data/square.mp3"), 2);
}

TEST_F(PileTest, TwoBlocksInOneCellAreMarkedAsTheIndexSeesThem) {
    // The later block of a shared cell is the one the index holds.
    put(0, 10, {"ww", "ww"});
    put(Blue, 1, 11);
    pile.markSquares();
    EXPECT_EQ(pile.blocks.at(0).kind, White);
    EXPECT_EQ(pile.blocks.at(3).kind, White);
    EXPECT_EQ(plays("Data/square.mp3"), 0);
}

TEST_F(PileTest, AFieldWiderThanSixtyFourColumnsScansCellByCell) {
    pile.setUp({70, 12});
    put(66, 10, {"bb", "bb"});
    put(2, 10, {"ww", "ww"});
    put(40, 3, {"w"});
    pile.markSquares();
    EXPECT_EQ(picture(66, 10, 2, 2), (std::vector<std::string>{"BB", "BB"}));
    EXPECT_EQ(picture(2, 10, 2, 2), (std::vector<std::string>{"WW", "WW"}));
    const std::vector<std::vector<int>> before = indexOf(pile.blocks, 70, 12);
    EXPECT_EQ(pile.gravityStep(), 1);
    EXPECT_EQ(rowsIn(40), (std::vector<int>{4}));
    EXPECT_EQ(pile.index(), before) << "as the step found the pile, before the block fell";
}
