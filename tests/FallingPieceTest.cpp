// How the falling piece moves, turns, falls and locks, frame by frame.

#include "field/FallingPiece.h"

#include <gtest/gtest.h>

#include <vector>

#include "PieceField.h"

namespace key = platform::key;

using FallingPieceFall = PieceField;
using FallingPieceSideways = PieceField;
using FallingPieceTurn = PieceField;

// ---- Falling and locking ---------------------------------------------------

TEST_F(FallingPieceFall, NormalFallStartsOnUpdate121ThenEveryTwentyUpdates) {
    spawnDrawn();
    // A fall is recognised by comparing the row before and after each update, so the list holds
    // update numbers, counted from 1 after the spawn.
    std::vector<int> fallUpdates;
    for (int update = 1; update <= 170; ++update) {
        const int before = piece.row;
        frame();
        if (piece.row != before) fallUpdates.push_back(update);
    }
    // The first fall comes on update 121, then 121 + 20 = 141 and 161. The next would be 181,
    // beyond the 170 updates run, so exactly three entries are expected.
    EXPECT_EQ(fallUpdates, (std::vector<int>{121, 141, 161}));
}

TEST_F(FallingPieceFall, FastDropFallsOnEvenCountsFromTheUpdateDownWentDown) {
    struct Case {
        int downAt;
        std::vector<int> fallUpdates;
    };
    // Pressed on update 3, Down has to wait for the even count 4. Pressed on 4, it makes the piece
    // fall in that same update. Pressed on 5, it waits for 6. From then on the piece falls on
    // every second update.
    const Case cases[] = {
        {3, {4, 6, 8, 10}},
        {4, {4, 6, 8, 10}},
        {5, {6, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downAt);
        // The cases share one fixture, so each starts from a fresh game; update numbers from the
        // previous case would otherwise shift the counts.
        restart();
        spawnDrawn();
        std::vector<int> fallUpdates;
        for (int update = 1; update <= 10; ++update) {
            const int before = piece.row;
            // Down is released right after its press: the drop lasts anyway.
            if (update == c.downAt) {
                frame({key::kDown});
            } else {
                frame();
            }
            if (piece.row != before) fallUpdates.push_back(update);
        }
        EXPECT_EQ(fallUpdates, c.fallUpdates);
    }
}

TEST_F(FallingPieceFall, LocksAfterItsRestDelayWhichIsLongerInTheTopRow) {
    // The piece spawns at column 8; the pile fills its left (8) and right (9)
    // column from the given row down; 12: no pile there.
    struct Case {
        const char* name;
        int leftTop, rightTop;
        int downAt;   ///< update in which Down is pressed; 0: never
        int restsAt;  ///< first update after which the piece rests
        int locksAt;  ///< update whose takeLocked hands the blocks over
    };
    // With a pile from row 4 the two-row piece comes to rest in row 2, after the falls on 121 and
    // 141; the landing shows one update later, on 142, and 142 + 21 = 163. Over a pile from row 2
    // it cannot leave row 0, so it rests from update 1 and locks on 1 + 116 = 117. In the last
    // case ten falls on updates 2 to 20 reach row 10, it rests on 21 and locks on 22.
    const Case cases[] = {
        {"rests below row 0 on its left column: 21 updates", 4, kRows, 0, 142, 163},
        {"rests below row 0 on its right column: 21 updates", kRows, 4, 0, 142, 163},
        {"rests in row 0 over a pile from row 2: 116 updates", 2, 2, 0, 1, 117},
        {"Down while resting in row 0 locks on the next update", 2, 2, 5, 1, 6},
        {"fast drop to the bottom locks on the first update after resting", kRows, kRows, 1, 21, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        fillColumn(8, c.leftTop);
        fillColumn(9, c.rightTop);
        spawnDrawn();
        int restsAt = 0;
        int locksAt = 0;
        // The limit of 400 ends the loop for a piece that never locks; locksAt then stays 0 and
        // the check below fails instead of the test hanging.
        for (int update = 1; update <= 400 && locksAt == 0; ++update) {
            const LockedBlocks locked = update == c.downAt ? frame({key::kDown}) : frame();
            if (!locked.empty()) locksAt = update;
            // Only the first landed update is kept, and not one in which the blocks have already
            // been handed over.
            if (locksAt == 0 && piece.landed && restsAt == 0) restsAt = update;
        }
        EXPECT_EQ(restsAt, c.restsAt);
        EXPECT_EQ(locksAt, c.locksAt);
    }
}

TEST_F(FallingPieceFall, SlidingOffItsSupportRestartsTheFallAndTheRestDelay) {
    fillColumn(10, 7);  // a ledge under the right column only, for a piece at column 9
    spawnDrawn();
    moveTo(9, 5);
    // With its top in row 5 the piece covers rows 5 and 6, so its right column stands on the ledge
    // at row 7. After ten updates the rest timer reads 9, one behind the update count.
    for (int update = 1; update <= 10; ++update) frame();
    ASSERT_TRUE(piece.landed);
    ASSERT_EQ(piece.landTimer, 9);

    // This is update 11, which is why the loop below goes on from 12. The same frame that moves
    // the piece must also clear the landed flag and the timer, or the old rest time would count
    // towards the next landing.
    frame({key::kLeft});  // to column 8: nothing below the piece any more
    EXPECT_EQ(piece.column, 8);
    EXPECT_FALSE(piece.landed);
    EXPECT_EQ(piece.landTimer, 0);
    EXPECT_EQ(piece.row, 5) << "the normal schedule waits for the next fall count";
    for (int update = 12; update <= 121; ++update) frame();
    // The slide does not shift the schedule: the loop ends right on update 121, the first normal
    // fall, so the piece has gone down exactly one row.
    EXPECT_EQ(piece.row, 6);
}

// ---- Sideways moves --------------------------------------------------------

TEST_F(FallingPieceSideways, AHeldSidewaysKeyMovesOnThePressThenEveryThirdUpdateFromTheTenth) {
    struct Case {
        int code;
        platform::GameKey key;
        int step;
    };
    for (const Case c : {Case{key::kRight, platform::GameKey::Right, 1}, Case{key::kLeft, platform::GameKey::Left, -1}}) {
        SCOPED_TRACE(c.code);
        restart();
        spawnDrawn();
        // The press itself moves the piece, then nothing happens until hold count 10, and after
        // that every third count. Four moves take it from column 8 to 12 or to 4, well inside the
        // field, so the edges do not affect the result.
        std::vector<int> movedOnHoldCounts;
        for (int hold = 1; hold <= 16; ++hold) {
            const int before = piece.column;
            frame({c.code});
            ASSERT_EQ(piece.keyHold[c.key], hold);
            if (piece.column != before) {
                EXPECT_EQ(piece.column, before + c.step);
                movedOnHoldCounts.push_back(hold);
            }
        }
        EXPECT_EQ(movedOnHoldCounts, (std::vector<int>{1, 10, 13, 16}));
    }
}

TEST_F(FallingPieceSideways, RightAndLeftTogetherBothTestThePositionsTheFrameStartedWith) {
    struct Case {
        int startColumn;
        int endColumn;
    };
    // Were left tested after the right move had been made, the second case would go 0, 1 and back
    // to 0. Were right tested after the left move, the third would go 14, 13 and back to 14.
    const Case cases[] = {
        {8, 8},    // right, then left back
        {0, 1},    // left is tested at column 0, before the right move
        {14, 13},  // right is refused at the edge, left still goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startColumn);
        restart();
        spawnDrawn();
        moveTo(c.startColumn, 4);
        frame({key::kRight, key::kLeft});
        EXPECT_EQ(piece.column, c.endColumn);
    }
}

TEST_F(FallingPieceSideways, EdgesAndPileBlocksBesideThePieceStopSidewaysMoves) {
    // The piece sits at rows 4 and 5; `kind`, when given, goes into the cell
    // at (row, column) before the one press of `code`.
    struct Case {
        const char* name;
        int startColumn;
        int code;
        int row, column, kind;
        bool moves;
    };
    // Only the row is compared with this value, so a case without a pile block must set at least
    // its row to it.
    constexpr int none = -1;
    // The piece is two columns wide, so 14 is the last column it fits in on a field of 16. At
    // column 8 it covers 8 and 9, which makes 7 and 10 the cells beside it; a block at 11 is out
    // of reach. White and blue blocks stop it, marked or not, while the other kinds let it
    // through.
    const Case cases[] = {
        {"right from column 14 of 16", 14, key::kRight, none, none, none, false},
        {"right from column 13", 13, key::kRight, none, none, none, true},
        {"left from column 0", 0, key::kLeft, none, none, none, false},
        {"left from column 1", 1, key::kLeft, none, none, none, true},
        {"white beside the top-right block", 8, key::kRight, 4, 10, White, false},
        {"marked blue beside the bottom-right block", 8, key::kRight, 5, 10, SquareBlue, false},
        {"blue beside the bottom-left block", 8, key::kLeft, 5, 7, Blue, false},
        {"marked white beside the top-left block", 8, key::kLeft, 4, 7, SquareWhite, false},
        {"a pile block one column further", 8, key::kRight, 4, 11, White, true},
        {"Timeline cells on the right", 8, key::kRight, 4, 10, TimelineMark, true},
        {"bench cells on the left", 8, key::kLeft, 5, 7, Bench, true},
        {"an unknown kind counts as free", 8, key::kLeft, 4, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.row != none) ground.at(c.row).at(c.column) = c.kind;
        spawnDrawn();
        moveTo(c.startColumn, 4);
        frame({c.code});
        const int step = c.code == key::kRight ? 1 : -1;
        EXPECT_EQ(piece.column, c.moves ? c.startColumn + step : c.startColumn);
    }
}

TEST_F(FallingPieceSideways, AfterDownThePieceNoLongerMovesSidewaysButStillTurnsAndTheNextMovesAgain) {
    spawnDrawn();
    frame({key::kDown});
    // The two sideways presses use different keys with an empty frame between them, so each is a
    // new press and the repeat delay plays no part.
    frame({key::kRight});
    frame();
    frame({key::kLeft});
    EXPECT_EQ(piece.column, 8);

    const std::vector<int> before = kinds();
    frame({key::kZ});
    // A Z turn gives each block the kind of the next one, and the last block gets the first one's.
    EXPECT_EQ(kinds(), (std::vector<int>{before.at(1), before.at(2), before.at(3), before.at(0)}));

    // The fast drop has to end with the piece that started it; the next one starts at column 8
    // again and moves to 9.
    ASSERT_FALSE(runUntilLocked().empty());
    EXPECT_FALSE(piece.fastDrop);
    frame({key::kRight});
    EXPECT_EQ(piece.column, 9);
}

// ---- Turns -----------------------------------------------------------------

TEST_F(FallingPieceTurn, ZTurnsCounterClockwiseXClockwiseAndBothTogetherCancel) {
    // Four different kinds show the whole movement, not just one colour's.
    const std::vector<int> start{White, Blue, SquareWhite, SquareBlue};
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<int> kinds;
    };
    // The kinds are listed clockwise from the top-left: top-left, top-right, bottom-right,
    // bottom-left. Z therefore shifts the list one place to the front and X one place to the back.
    const Case cases[] = {
        // The top-right kind moves to the top-left, the top-left one down.
        {"Z", {key::kZ}, {Blue, SquareWhite, SquareBlue, White}},
        {"X", {key::kX}, {SquareBlue, White, Blue, SquareWhite}},
        {"Z and X", {key::kZ, key::kX}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        spawnDrawn();
        // The spawned kinds are overwritten so that all four differ; with two equal kinds some
        // wrong turns would look right.
        for (std::size_t i = 0; i < 4; ++i) piece.blocks.at(i).kind = start.at(i);
        frame(c.keys);
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(piece.column, 8);
        EXPECT_EQ(cells.at(0).at(8), c.kinds.at(0)) << "a turn only recolours the piece's cells";
        EXPECT_EQ(cells.at(1).at(8), c.kinds.at(3));
    }
}
