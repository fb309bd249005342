// A new game's piece, the presets and their rolls, and spawning.

#include "rules/Piece.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "PieceField.h"

using namespace rules;
using rules_test::GameKey;
using rules_test::held;
using rules_test::ScriptedRandom;

using PieceSpawn = PieceField;

namespace {

/// The six presets in block order: top-left, top-right, bottom-right,
/// bottom-left.
const std::vector<std::vector<int>> kPresetKinds = {
    {Blue, Blue, White, White},
    {Blue, Blue, Blue, Blue},
    {White, White, White, White},
    {Blue, White, Blue, White},
    {Blue, Blue, Blue, White},
    {Blue, White, White, White},
};

/// The preset each roll of 0 to 15 picks: weights 4, 1, 1, 2, 4, 4.
const int kPresetOfRoll[16] = {0, 0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

/// `kinds` after `turns` counter-clockwise quarter turns.
std::vector<int> turned(const std::vector<int>& kinds, int turns) {
    std::vector<int> result(4);
    // Block order runs clockwise from the top-left, so taking each kind from the next place turns
    // the piece counter-clockwise. One turn of Blue, Blue, White, White gives Blue, White, White,
    // Blue.
    for (std::size_t i = 0; i < 4; ++i) result.at(i) = kinds.at((i + static_cast<std::size_t>(turns)) % 4);
    return result;
}

}  // namespace

TEST_F(PieceSpawn, ResetCentresTheSpawnColumnAndClearsTheBlocks) {
    spawnShown();
    moveTo(3, 6);
    // Odd widths round down: 7 columns give 3, and 3 give 1.
    for (const auto& [columns, middle] : {std::pair{16, 8}, std::pair{7, 3}, std::pair{3, 1}}) {
        SCOPED_TRACE(columns);
        piece.reset({columns, kRows});
        EXPECT_EQ(piece.spawnColumn, middle);
        EXPECT_FALSE(piece.landed);
        EXPECT_EQ(piece.landTimer, 0);
        for (const Block& block : piece.blocks) EXPECT_EQ(block, Block{}) << "no piece yet";
    }
}

TEST(PiecePresets, EachRollOfZeroToFifteenPicksItsPreset) {
    for (int roll = 0; roll < 16; ++roll) {
        SCOPED_TRACE(roll);
        EXPECT_EQ(Piece::presetForRoll(roll), kPresetOfRoll[roll]);
    }
    EXPECT_THROW(Piece::presetForRoll(-1), std::out_of_range);
    EXPECT_THROW(Piece::presetForRoll(16), std::out_of_range);
}

TEST(PiecePresets, RandomPresetMapsOneDrawOfZeroToFifteen) {
    for (int roll = 0; roll < 16; ++roll) {
        SCOPED_TRACE(roll);
        ScriptedRandom random;
        random.queue({roll});
        EXPECT_EQ(Piece::randomPreset(random), kPresetOfRoll[roll]);
        // A single entry of 15 shows that one draw was made, with 15 as its highest value.
        EXPECT_EQ(random.asked, std::vector<int>{15});
    }
}

TEST_F(PieceSpawn, SpawnStartsAFreshPieceFromItsPresetTurnedARandomNumberOfTimes) {
    for (int preset = 0; preset < 6; ++preset) {
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(testing::Message() << "preset " << preset << ", " << turns << " turns");
            // Every field that spawn must set is first given a wrong value, so one that it leaves
            // alone shows up below.
            piece.row = 7;
            piece.frameCount = 50;
            piece.landTimer = 9;
            piece.landed = true;
            piece.fastDrop = true;
            ScriptedRandom turnsDrawn;
            turnsDrawn.queue({turns});
            piece.spawn(preset, 7, turnsDrawn);

            EXPECT_EQ(turnsDrawn.asked, std::vector<int>{3});
            EXPECT_EQ(kinds(), turned(kPresetKinds.at(static_cast<std::size_t>(preset)), turns));
            EXPECT_EQ(piece.column, kMiddle);
            EXPECT_EQ(piece.row, 0);
            EXPECT_EQ(piece.fallInterval, 7);
            EXPECT_EQ(piece.frameCount, 0);
            EXPECT_EQ(piece.landTimer, 0);
            EXPECT_FALSE(piece.landed);
            EXPECT_FALSE(piece.fastDrop);
        }
    }
}

TEST_F(PieceSpawn, SpawnKeepsTheBlockPositionsOfThePreviousPiece) {
    piece.spawn(0, kFallInterval, random);
    for (const Block& block : piece.blocks) {
        EXPECT_EQ(block.column, 0) << "the first piece has no positions before it is first shown";
        EXPECT_EQ(block.row, 0);
    }
    // Showing the piece writes the block positions: at column 5, row 6 the bottom-right block gets
    // column 6, row 7. The next spawn changes the kinds and the piece's own column, but the blocks
    // keep these old positions until the piece is shown again.
    moveTo(5, 6);
    piece.spawn(1, kFallInterval, random);
    EXPECT_EQ(piece.blocks.at(2).column, 6);
    EXPECT_EQ(piece.blocks.at(2).row, 7);
    EXPECT_EQ(piece.column, kMiddle);
}

TEST_F(PieceSpawn, SpawnColumnFollowsAPieceMovedInRowZeroAndTheNextPieceStartsThere) {
    spawnShown();
    EXPECT_EQ(piece.column, kMiddle);
    // The key-less frame after each press makes the next one a fresh press. Held without a break,
    // Left would move once and then only from the repeat start on.
    for (int press = 0; press < 5; ++press) {
        frame(held({GameKey::Left}));
        frame();
    }
    EXPECT_EQ(piece.column, kMiddle - 5);
    EXPECT_EQ(piece.spawnColumn, kMiddle - 5);

    frame(held({GameKey::Drop}));
    ASSERT_TRUE(runUntilLocked());
    // The frame that reports the lock has already spawned the next piece, so these checks read the
    // new piece, not the locked one.
    EXPECT_EQ(piece.column, kMiddle - 5);
    EXPECT_EQ(piece.row, 0);

    moveTo(kMiddle - 5, 4);
    frame(held({GameKey::Right}));
    EXPECT_EQ(piece.column, kMiddle - 4);
    EXPECT_EQ(piece.spawnColumn, kMiddle - 5) << "below row 0 the piece no longer moves it";

    piece.reset({kColumns, kRows});
    EXPECT_EQ(piece.spawnColumn, kMiddle) << "a new game starts in the middle again";
}

TEST_F(PieceSpawn, SteadyFramesAllocateNothingEvenWhenAPieceLocks) {
    spawnShown();
    // Each lock draws twice, once for the preset and once for the turns. After the first spawn's
    // draw, 64 entries last for 31 locks. If the list grew inside the loop, that would be counted
    // as an allocation.
    random.asked.reserve(64);  // room for the draws of every lock below
    int locks = 0;
    // Created after the set-up, so that only the frames in the loop are counted.
    const AllocationCount count;
    for (int update = 1; update <= 200; ++update) {
        if (frame(held({update % 7 == 0 ? GameKey::Drop : GameKey::TurnLeft}))) ++locks;
    }
    EXPECT_EQ(count.made(), 0u);
    // Without some locks in the run, zero allocations would say nothing about spawning.
    EXPECT_GE(locks, 3);
}
