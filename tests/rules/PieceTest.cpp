// How the falling piece moves, turns, falls and locks, frame by frame.

#include "rules/Piece.h"

#include <gtest/gtest.h>

#include <vector>

#include "FallSchedule.h"
#include "PieceField.h"

using namespace rules;
using rules_test::GameKey;
using rules_test::kFirstFall;
using rules_test::held;

using PieceFall = PieceField;
using PieceSideways = PieceField;
using PieceTurn = PieceField;

// ---- Falling and locking ---------------------------------------------------

TEST_F(PieceFall, NormalFallStartsOnTheFirstFallCountAfterTheBenchWaitThenEveryInterval) {
    spawnShown();
    std::vector<int> fallUpdates;
    for (int update = 1; update <= kFirstFall + 2 * kFallInterval + 9; ++update) {
        const int before = piece.row;
        frame();
        if (piece.row != before) fallUpdates.push_back(update);
    }
    EXPECT_EQ(fallUpdates, (std::vector<int>{kFirstFall, kFirstFall + kFallInterval, kFirstFall + 2 * kFallInterval}));
}

TEST_F(PieceFall, FastDropFallsOnEvenCountsFromTheUpdateDownWentDown) {
    // One row every second update, on even update counts.
    struct Case {
        int downAt;
        std::vector<int> fallUpdates;
    };
    const Case cases[] = {
        {3, {4, 6, 8, 10}},
        {4, {4, 6, 8, 10}},
        {5, {6, 8, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downAt);
        restart();
        spawnShown();
        std::vector<int> fallUpdates;
        for (int update = 1; update <= 10; ++update) {
            const int before = piece.row;
            // Down is released right after its press: the drop lasts anyway.
            if (update == c.downAt) {
                frame(held({GameKey::Drop}));
            } else {
                frame();
            }
            if (piece.row != before) fallUpdates.push_back(update);
        }
        EXPECT_EQ(fallUpdates, c.fallUpdates);
    }
}

TEST_F(PieceFall, LocksAfterItsRestDelayWhichIsLongerInTheTopRow) {
    // The piece spawns in the middle column; the pile fills its left and
    // right column from the given row down; kRows: no pile there.
    struct Case {
        const char* name;
        int leftTop, rightTop;
        int downAt;   ///< update in which Down is pressed; 0: never
        int restsAt;  ///< first update after which the piece rests
        int locksAt;  ///< update after which it is ready to lock
    };
    // Rows 2 and 3 over a pile from row 4: 142 in the game, locked 21 later.
    const int restsInRow2 = kFirstFall + kFallInterval + 1;
    const Case cases[] = {
        {"rests below row 0 on its left column", 4, kRows, 0, restsInRow2, restsInRow2 + kLockDelay + 1},
        {"rests below row 0 on its right column", kRows, 4, 0, restsInRow2, restsInRow2 + kLockDelay + 1},
        {"rests in row 0 over a pile from row 2: the bench wait", 2, 2, 0, 1, 1 + kBenchWait + 1},
        {"Down while resting in row 0 locks on the next update", 2, 2, 5, 1, 6},
        {"fast drop to the bottom locks on the first update after resting", kRows, kRows, 1,
         kFastFallPeriod * (kRows - 2) + 1, kFastFallPeriod * (kRows - 2) + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        fillColumn(kMiddle, c.leftTop);
        fillColumn(kMiddle + 1, c.rightTop);
        spawnShown();
        int restsAt = 0;
        int locksAt = 0;
        for (int update = 1; update <= 400 && locksAt == 0; ++update) {
            const bool locked = update == c.downAt ? frame(held({GameKey::Drop})) : frame();
            if (locked) locksAt = update;
            if (locksAt == 0 && piece.landed && restsAt == 0) restsAt = update;
        }
        EXPECT_EQ(restsAt, c.restsAt);
        EXPECT_EQ(locksAt, c.locksAt);
    }
}

TEST_F(PieceFall, SlidingOffItsSupportRestartsTheFallAndTheRestDelay) {
    fillColumn(10, 7);  // a ledge under the right column only, for a piece at column 9
    spawnShown();
    moveTo(9, 5);
    for (int update = 1; update <= 10; ++update) frame();
    ASSERT_TRUE(piece.landed);
    ASSERT_EQ(piece.landTimer, 9);

    frame(held({GameKey::Left}));  // to column 8: nothing below the piece any more
    EXPECT_EQ(piece.column, 8);
    EXPECT_FALSE(piece.landed);
    EXPECT_EQ(piece.landTimer, 0);
    EXPECT_EQ(piece.row, 5) << "the normal schedule waits for the next fall count";
    for (int update = 12; update < kFirstFall; ++update) frame();
    EXPECT_EQ(piece.row, 5);
    frame();
    EXPECT_EQ(piece.row, 6);
}

// ---- Sideways moves --------------------------------------------------------

TEST_F(PieceSideways, AHeldSidewaysKeyMovesOnThePressThenRepeatsFromTheRepeatStart) {
    // On hold counts 1, 10, 13, 16 in the game.
    const std::vector<int> moves = {1, kRepeatStart, kRepeatStart + kRepeatPeriod, kRepeatStart + 2 * kRepeatPeriod};
    struct Case {
        GameKey key;
        int step;
    };
    for (const Case c : {Case{GameKey::Right, 1}, Case{GameKey::Left, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        restart();
        spawnShown();
        std::vector<int> movedOnHoldCounts;
        for (int hold = 1; hold <= moves.back() + 1; ++hold) {
            const int before = piece.column;
            frame(held({c.key}));
            ASSERT_EQ(piece.keyHold[c.key], hold);
            if (piece.column != before) {
                EXPECT_EQ(piece.column, before + c.step);
                movedOnHoldCounts.push_back(hold);
            }
        }
        EXPECT_EQ(movedOnHoldCounts, moves);
    }
}

TEST_F(PieceSideways, RightAndLeftTogetherBothTestThePositionsTheFrameStartedWith) {
    struct Case {
        int startColumn;
        int endColumn;
    };
    const Case cases[] = {
        {kMiddle, kMiddle},  // right, then left back
        {0, 1},    // left is tested at column 0, before the right move
        {kColumns - 2, kColumns - 3},  // right is refused at the edge, left still goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startColumn);
        restart();
        spawnShown();
        moveTo(c.startColumn, 4);
        frame(held({GameKey::Right, GameKey::Left}));
        EXPECT_EQ(piece.column, c.endColumn);
    }
}

TEST_F(PieceSideways, EdgesAndPileBlocksBesideThePieceStopSidewaysMoves) {
    // The piece sits at rows 4 and 5; `kind`, when given, goes into the cell
    // at (row, column) before the one press of `key`.
    struct Case {
        const char* name;
        int startColumn;
        GameKey key;
        int row, column, kind;
        bool moves;
    };
    constexpr int none = -1;
    const Case cases[] = {
        {"right from column 14 of 16", 14, GameKey::Right, none, none, none, false},
        {"right from column 13", 13, GameKey::Right, none, none, none, true},
        {"left from column 0", 0, GameKey::Left, none, none, none, false},
        {"left from column 1", 1, GameKey::Left, none, none, none, true},
        {"white beside the top-right block", 8, GameKey::Right, 4, 10, White, false},
        {"marked blue beside the bottom-right block", 8, GameKey::Right, 5, 10, SquareBlue, false},
        {"blue beside the bottom-left block", 8, GameKey::Left, 5, 7, Blue, false},
        {"marked white beside the top-left block", 8, GameKey::Left, 4, 7, SquareWhite, false},
        {"a pile block one column further", 8, GameKey::Right, 4, 11, White, true},
        {"Timeline cells on the right", 8, GameKey::Right, 4, 10, TimelineMark, true},
        {"bench cells on the left", 8, GameKey::Left, 5, 7, Bench, true},
        {"an unknown kind counts as free", 8, GameKey::Left, 4, 7, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.row != none) ground.at(c.row, c.column) = c.kind;
        spawnShown();
        moveTo(c.startColumn, 4);
        frame(held({c.key}));
        const int step = c.key == GameKey::Right ? 1 : -1;
        EXPECT_EQ(piece.column, c.moves ? c.startColumn + step : c.startColumn);
    }
}

TEST_F(PieceSideways, AfterDownThePieceNoLongerMovesSidewaysButStillTurnsAndTheNextMovesAgain) {
    spawnShown();
    frame(held({GameKey::Drop}));
    frame(held({GameKey::Right}));
    frame();
    frame(held({GameKey::Left}));
    EXPECT_EQ(piece.column, kMiddle);

    const std::vector<int> before = kinds();
    frame(held({GameKey::TurnLeft}));
    EXPECT_EQ(kinds(), (std::vector<int>{before.at(1), before.at(2), before.at(3), before.at(0)}));

    ASSERT_TRUE(runUntilLocked());
    EXPECT_FALSE(piece.fastDrop);
    frame(held({GameKey::Right}));
    EXPECT_EQ(piece.column, kMiddle + 1);
}

// ---- Turns -----------------------------------------------------------------

TEST_F(PieceTurn, ZTurnsCounterClockwiseXClockwiseAndBothTogetherCancel) {
    // Four different kinds show the whole movement, not just one colour's.
    const std::vector<int> start{White, Blue, SquareWhite, SquareBlue};
    struct Case {
        const char* name;
        platform::GameKeys keys;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        // The top-right kind moves to the top-left, the top-left one down.
        {"Z", held({GameKey::TurnLeft}), {Blue, SquareWhite, SquareBlue, White}},
        {"X", held({GameKey::TurnRight}), {SquareBlue, White, Blue, SquareWhite}},
        {"Z and X", held({GameKey::TurnLeft, GameKey::TurnRight}), start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        spawnShown();
        for (std::size_t i = 0; i < 4; ++i) piece.blocks.at(i).kind = start.at(i);
        frame(c.keys);
        EXPECT_EQ(kinds(), c.kinds);
        EXPECT_EQ(piece.column, kMiddle);
        EXPECT_EQ(cells.at(0, kMiddle), c.kinds.at(0)) << "a turn only recolours the piece's cells";
        EXPECT_EQ(cells.at(1, kMiddle), c.kinds.at(3));
    }
}
