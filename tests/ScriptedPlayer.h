#pragma once
// A computer player for whole-game tests and benchmarks. It looks at the
// field before every update and answers with the keys to hold: for each new
// piece it picks the column and the turn that form the most one-colour 2 x 2
// squares with the settled pile, steers there with fresh presses of Left,
// Right and Z, and drops the piece with Down when it makes a square low in
// the field. It survives a whole game of 50 sweeps.
//
// Settled blocks fall on their own in their column, so the pile is judged as
// sixteen stacks: a piece adds its left column's two blocks to one stack and
// its right column's two to the next. Everything lives in fixed arrays, so
// the player allocates nothing while it plays.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "field/FallingBlock.h"
#include "platform/Kit.h"
#include "platform/ScanCodes.h"

namespace tessellux_test {

class ScriptedPlayer {
public:
    /// How much a square made by a placement is worth against a low, even
    /// pile; lower values make a weaker player.
    int squareWeight = 100;

    /// The keys to hold during the next update of `field`.
    platform::KeyboardState keysFor(const FallingBlock& field) {
        const FallingPiece& piece = field.piece;
        if (piece.frameCount == 0) plan(field);

        platform::KeyboardState keys{};
        // A key counts as a fresh press only after an update with it up, so
        // the player presses on every second update at most.
        const bool pressedLast = pressedLast_;
        pressedLast_ = false;
        if (pressedLast) return keys;

        if (turnsLeft_ > 0) {
            keys.at(platform::key::kZ) = 1;
            --turnsLeft_;
            pressedLast_ = true;
        }
        if (piece.row == 0 && piece.column < target_) {
            keys.at(platform::key::kRight) = 1;
            pressedLast_ = true;
        } else if (piece.row == 0 && piece.column > target_) {
            keys.at(platform::key::kLeft) = 1;
            pressedLast_ = true;
        } else if (!pressedLast_ && dropThis_ && !piece.fastDrop) {
            keys.at(platform::key::kDown) = 1;
            pressedLast_ = true;
        }
        return keys;
    }

private:
    static constexpr int kMaxSide = 32;
    // 0: no block; 1: white family; 2: blue family.
    using Stacks = std::array<std::array<int, kMaxSide>, kMaxSide>;  // [column][height from the bottom]

    static int family(int kind) {
        if (kind == White || kind == SquareWhite) return 1;
        if (kind == Blue || kind == SquareBlue) return 2;
        return 0;
    }

    // The pile as it will stand once every block has fallen.
    void settle(const FallingBlock& field) {
        for (auto& stack : stacks_) stack.fill(0);
        heights_.fill(0);
        const int rows = field.fieldSize.rows;
        // Bottom row first, so each stack is filled from its foot up.
        for (int row = rows - 1; row >= 0; --row) {
            for (const Block& block : field.pile.blocks) {
                if (block.row != row) continue;
                const auto column = static_cast<std::size_t>(block.column);
                const int height = heights_.at(column)++;
                stacks_.at(column).at(static_cast<std::size_t>(height)) = family(block.kind);
            }
        }
    }

    int at(int column, int height) const {
        if (column < 0 || column >= columns_ || height < 0) return 0;
        return stacks_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(height));
    }

    // One-colour windows that contain a cell of column `left` or `left + 1`
    // between the heights `low` and `high`.
    int squaresAround(int left, int low, int high) const {
        int count = 0;
        for (int column = left - 1; column <= left + 1; ++column) {
            for (int height = low - 1; height <= high; ++height) {
                const int colour = at(column, height);
                if (colour != 0 && at(column + 1, height) == colour && at(column, height + 1) == colour &&
                    at(column + 1, height + 1) == colour) {
                    ++count;
                }
            }
        }
        return count;
    }

    void plan(const FallingBlock& field) {
        columns_ = field.fieldSize.columns;
        const int stackLimit = field.fieldSize.rows - 2;  // the bench rows stay free
        settle(field);
        std::array<int, 4> kinds{};
        for (std::size_t i = 0; i < 4; ++i) kinds.at(i) = family(field.piece.blocks.at(i).kind);

        int bestScore = -1'000'000;
        for (int turns = 0; turns < 4; ++turns) {
            for (int left = 0; left + 1 < columns_; ++left) {
                const auto l = static_cast<std::size_t>(left);
                const int hl = heights_.at(l);
                const int hr = heights_.at(l + 1);
                if (hl + 2 > stackLimit || hr + 2 > stackLimit) continue;
                // Left column: block 3 below block 0; right column: block 2
                // below block 1.
                stacks_.at(l).at(static_cast<std::size_t>(hl)) = kinds.at(3);
                stacks_.at(l).at(static_cast<std::size_t>(hl + 1)) = kinds.at(0);
                stacks_.at(l + 1).at(static_cast<std::size_t>(hr)) = kinds.at(2);
                stacks_.at(l + 1).at(static_cast<std::size_t>(hr + 1)) = kinds.at(1);
                const int top = std::max(hl, hr);
                const int squares = squaresAround(left, std::min(hl, hr), top + 1);
                // Squares first, then a low and even pile, then a short way.
                const int score = squares * squareWeight - top * 10 - std::abs(hl - hr) -
                                  std::abs(left - field.piece.column);
                stacks_.at(l).at(static_cast<std::size_t>(hl)) = 0;
                stacks_.at(l).at(static_cast<std::size_t>(hl + 1)) = 0;
                stacks_.at(l + 1).at(static_cast<std::size_t>(hr)) = 0;
                stacks_.at(l + 1).at(static_cast<std::size_t>(hr + 1)) = 0;
                if (score > bestScore) {
                    bestScore = score;
                    target_ = left;
                    turnsLeft_ = turns;
                    // Dropping brings pieces faster than the Timeline takes
                    // them away, so only a low piece that makes a square drops.
                    dropThis_ = squares > 0 && top + 2 <= stackLimit / 2;
                }
            }
            // Z turns the colours counter-clockwise: 0 <- 1 <- 2 <- 3 <- 0.
            const int first = kinds.at(0);
            kinds.at(0) = kinds.at(1);
            kinds.at(1) = kinds.at(2);
            kinds.at(2) = kinds.at(3);
            kinds.at(3) = first;
        }
        if (bestScore == -1'000'000) {
            // Every stack is full: stay put and let the game end.
            target_ = field.piece.column;
            turnsLeft_ = 0;
            dropThis_ = false;
        }
    }

    Stacks stacks_{};
    std::array<int, kMaxSide> heights_{};
    int columns_ = 0;
    int target_ = 0;
    int turnsLeft_ = 0;
    bool dropThis_ = false;
    bool pressedLast_ = false;
};

}  // namespace tessellux_test
