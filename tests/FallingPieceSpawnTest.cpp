// Set-up, presets, spawning and the hand-over of a locked piece.

#include "field/FallingPiece.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "PieceField.h"

namespace hl = platform::headless;
namespace key = platform::key;

using FallingPieceSpawn = PieceField;

namespace {

/// `kinds` after `turns` counter-clockwise quarter turns.
std::vector<int> turned(const std::vector<int>& kinds, int turns) {
    std::vector<int> result(4);
    // The four blocks are numbered clockwise from the upper left, so a counter-clockwise turn
    // moves each kind one index down. One turn of Blue, White, White, White gives White, White,
    // White, Blue: the blue block goes from the upper left to the lower left.
    for (std::size_t i = 0; i < 4; ++i) result.at(i) = kinds.at((i + static_cast<std::size_t>(turns)) % 4);
    return result;
}

}  // namespace

TEST_F(FallingPieceSpawn, SetUpCentresTheSpawnColumnAndRebuildsTheSixPresets) {
    const std::vector<std::vector<int>> presets{
        {Blue, Blue, White, White},
        {Blue, Blue, Blue, Blue},
        {White, White, White, White},
        {Blue, White, Blue, White},
        {Blue, Blue, Blue, White},
        {Blue, White, White, White},
    };
    EXPECT_EQ(FallingPiece::piecePresets, presets);

    spawnDrawn();
    // The presets are static and outlive a game. One is altered and a seventh added here, so setUp
    // has to rebuild the list and not just extend it.
    FallingPiece::piecePresets.at(0).at(0) = White;
    FallingPiece::piecePresets.push_back({White, White, White, White});
    // Odd widths round down: 7 / 2 = 3 and 3 / 2 = 1.
    for (const auto& [columns, middle] : {std::pair{16, 8}, std::pair{7, 3}, std::pair{3, 1}}) {
        piece.setUp({columns, kRows});
        EXPECT_EQ(FallingPiece::spawnColumn, middle);
        EXPECT_EQ(FallingPiece::piecePresets, presets);
    }
    // spawnDrawn had given the piece its blocks, so setUp must have removed them.
    EXPECT_TRUE(piece.blocks.empty());
    const std::string* landFile = hl::soundFile(piece.landSound);
    ASSERT_NE(landFile, nullptr);
    EXPECT_EQ(*landFile, "Data/land.wav");
}

TEST(FallingPiecePresets, EachRollOfZeroToFifteenPicksItsPreset) {
    // The presets aren't equally likely: of 16 rolls, presets 0, 4 and 5 get four each, preset 3
    // gets two, and presets 1 and 2 get one each.
    const int expected[16] = {0, 0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    for (int roll = 0; roll < 16; ++roll) {
        SCOPED_TRACE(roll);
        EXPECT_EQ(FallingPiece::presetForRoll(roll), expected[roll]);
    }
}

TEST(FallingPiecePresets, RandomPresetMapsOneDrawOfZeroToFifteen) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        hl::reset({.seed = seed, .keys = nullptr, .record = true});
        const int preset = FallingPiece::randomPreset();
        const auto& randoms = hl::recording().randoms;
        // Exactly one draw, so its recorded result is the roll that the preset was picked from.
        ASSERT_EQ(randoms.size(), 1u);
        EXPECT_EQ(randoms.at(0).max, 15);
        EXPECT_EQ(preset, FallingPiece::presetForRoll(randoms.at(0).result));
    }
}

TEST_F(FallingPieceSpawn, SpawnStartsAFreshPieceFromItsPresetTurnedARandomNumberOfTimes) {
    std::set<int> turnCounts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (int preset = 0; preset < 6; ++preset) {
            // Gives every pass its own seed, from 1 x 6 + 0 = 6 to 12 x 6 + 5 = 77, so that the
            // number of turns varies.
            hl::reset({.seed = seed * 6 + static_cast<std::uint64_t>(preset), .keys = nullptr, .record = true});
            // Leaves the marks of a piece in play, so that the checks below show what spawn itself
            // resets.
            piece.row = 7;
            piece.frameCount = 50;
            piece.landTimer = 9;
            piece.landed = true;
            piece.fastDrop = true;
            piece.spawn(preset, 20);

            const auto& randoms = hl::recording().randoms;
            ASSERT_EQ(randoms.size(), 1u);
            EXPECT_EQ(randoms.at(0).max, 3);
            turnCounts.insert(randoms.at(0).result);
            // The recorded draw of 0 to 3 is the number of turns, so the expected kinds follow
            // from it whatever the seed gives.
            EXPECT_EQ(kinds(), turned(FallingPiece::piecePresets.at(static_cast<std::size_t>(preset)),
                                      randoms.at(0).result));
            EXPECT_EQ(piece.column, 8);
            EXPECT_EQ(piece.row, 0);
            EXPECT_EQ(piece.fallInterval, 20);
            EXPECT_EQ(piece.frameCount, 0);
            EXPECT_EQ(piece.landTimer, 0);
            EXPECT_FALSE(piece.landed);
            EXPECT_FALSE(piece.fastDrop);
        }
    }
    // Guards the test itself: with fewer values drawn, some turn counts would have gone unchecked.
    EXPECT_EQ(turnCounts.size(), 4u) << "every count of quarter turns was tried";
}

TEST_F(FallingPieceSpawn, SpawnKeepsTheBlockPositionsOfThePreviousPiece) {
    piece.spawn(0, 20);
    ASSERT_EQ(piece.blocks.size(), 4u);
    for (const Block& block : piece.blocks) {
        EXPECT_EQ(block.column, 0) << "the first piece has no positions before its first draw";
        EXPECT_EQ(block.row, 0);
    }
    moveTo(5, 6);
    piece.spawn(1, 20);
    ASSERT_EQ(piece.blocks.size(), 4u);
    // Block 2 is the lower right one, so a piece at 5, 6 has it at 6, 7. After spawn it still
    // holds that old position, although the piece is already back in column 8.
    EXPECT_EQ(piece.blocks.at(2).column, 6);
    EXPECT_EQ(piece.blocks.at(2).row, 7);
    EXPECT_EQ(piece.column, 8);
}

TEST_F(FallingPieceSpawn, SpawnColumnFollowsAPieceMovedInRowZeroAndTheNextPieceStartsThere) {
    spawnDrawn();
    EXPECT_EQ(piece.column, 8);
    for (int press = 0; press < 5; ++press) {
        // A press is a frame with the key and a frame without it. Five presses take the piece from
        // column 8 to column 3.
        frame({key::kLeft});
        frame();
    }
    EXPECT_EQ(piece.column, 3);
    EXPECT_EQ(FallingPiece::spawnColumn, 3);

    frame({key::kDown});
    ASSERT_FALSE(runUntilLocked().empty());
    // This is already the next piece: it was spawned when the first one locked, and in the column
    // to which that one had been moved.
    EXPECT_EQ(piece.column, 3);
    EXPECT_EQ(piece.row, 0);

    // Puts the piece below row 0, where a move to the side changes its own column and leaves the
    // spawn column alone.
    moveTo(3, 4);
    frame({key::kRight});
    EXPECT_EQ(piece.column, 4);
    EXPECT_EQ(FallingPiece::spawnColumn, 3) << "below row 0 the piece no longer moves it";

    piece.setUp({kColumns, kRows});
    EXPECT_EQ(FallingPiece::spawnColumn, 8) << "a new game starts in the middle again";
}

TEST_F(FallingPieceSpawn, ALockedPieceIsHandedOverWithOneLandingSoundAndTheNextIsSpawned) {
    spawnDrawn();
    moveTo(4, 10);  // resting on the bottom row
    // Copied before the lock, because afterwards the piece holds the kinds of its successor.
    const std::vector<int> lockedKinds = kinds();
    hl::clearRecording();

    const LockedBlocks locked = runUntilLocked();
    ASSERT_EQ(locked.size(), 4u);
    // Clockwise from the upper left: columns 4 and 5 in row 10, then 5 and 4 in row 11, the last
    // of the 12 rows.
    const int columns[4] = {4, 5, 5, 4};
    const int rows[4] = {10, 10, 11, 11};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(locked.blocks.at(i).kind, lockedKinds.at(i));
        EXPECT_EQ(locked.blocks.at(i).column, columns[i]);
        EXPECT_EQ(locked.blocks.at(i).row, rows[i]);
    }

    const auto& sounds = hl::recording().sounds;
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.at(0).kind, hl::SoundCall::Kind::Play);
    ASSERT_NE(sounds.at(0).file, nullptr);
    EXPECT_EQ(*sounds.at(0).file, "Data/land.wav");
    EXPECT_EQ(sounds.at(0).mode, 1);
    const auto& randoms = hl::recording().randoms;
    // The order matters: the preset is drawn first, from 0 to 15, and then the turns, from 0 to 3.
    ASSERT_EQ(randoms.size(), 2u) << "one draw for the preset, one for the turns";
    EXPECT_EQ(randoms.at(0).max, 15);
    EXPECT_EQ(randoms.at(1).max, 3);

    EXPECT_EQ(piece.column, 8);
    EXPECT_EQ(piece.row, 0);
    EXPECT_EQ(piece.frameCount, 0);
    EXPECT_EQ(piece.fallInterval, 20);
    EXPECT_TRUE(piece.takeLocked().empty()) << "the new piece has not landed";
}

TEST_F(FallingPieceSpawn, SteadyFramesAllocateNothingEvenWhenAPieceLocks) {
    // Recording is off, since its growing lists would be counted as allocations.
    hl::reset({.seed = 3, .keys = nullptr, .record = false});
    restart();
    spawnDrawn();
    int locks = 0;
    // Counting starts after the set-up and the first piece, whose allocations are allowed.
    const AllocationCount count;
    for (int update = 1; update <= 200; ++update) {
        // Down is pressed in every seventh update, 28 times in all, and Z is held in the others,
        // so turning and dropping are both covered.
        hl::setKeys({update % 7 == 0 ? key::kDown : key::kZ});
        if (!step().empty()) ++locks;
    }
    EXPECT_EQ(count.made(), 0u);
    // Without locks the count of 0 would say nothing about the hand-over and the spawn that
    // follows it.
    EXPECT_GE(locks, 3);
}
