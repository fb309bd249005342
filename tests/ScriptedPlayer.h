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

#include "platform/GameKeys.h"
#include "rules/Game.h"

namespace tessellux_test {

class ScriptedPlayer {
public:
    /// How much a square made by a placement is worth against a low, even
    /// pile; lower values make a weaker player.
    int squareWeight = 100;

    /// The keys to hold during the next step of `game`.
    platform::GameKeys keysFor(const rules::Game& game) {
        const rules::Piece& piece = game.piece();
        if (piece.frameCount == 0) plan(game);

        platform::GameKeys keys;
        // A key counts as a fresh press only after an update with it up, so
        // the player presses on every second update at most.
        const bool pressedLast = pressedLast_;
        pressedLast_ = false;
        if (pressedLast) return keys;

        if (turnsLeft_ > 0) {
            keys.press(platform::GameKey::TurnLeft);
            --turnsLeft_;
            pressedLast_ = true;
        }
        if (piece.row == 0 && piece.column < target_) {
            keys.press(platform::GameKey::Right);
            pressedLast_ = true;
        } else if (piece.row == 0 && piece.column > target_) {
            keys.press(platform::GameKey::Left);
            pressedLast_ = true;
        } else if (!pressedLast_ && dropThis_ && !piece.fastDrop) {
            keys.press(platform::GameKey::Drop);
            pressedLast_ = true;
        }
        return keys;
    }

private:
    static constexpr int kMaxSide = 32;
    // 0: no block; 1: white family; 2: blue family.
    using Stacks = std::array<std::array<int, kMaxSide>, kMaxSide>;  // [column][height from the bottom]

    static int family(int kind) {
        const rules::CellKind colour = rules::colourFamily(kind);
        return colour == rules::White ? 1 : colour == rules::Blue ? 2 : 0;
    }

    // The pile as it will stand once every block has fallen.
    void settle(const rules::Game& game) {
        for (auto& stack : stacks_) stack.fill(0);
        heights_.fill(0);
        const rules::FieldSize size = game.pile().fieldSize();
        // Bottom row first, so each stack is filled from its foot up.
        for (int row = size.rows - 1; row >= 0; --row) {
            for (int column = 0; column < size.columns; ++column) {
                const int kind = game.pile().kindAt(row, column);
                if (kind == rules::Empty) continue;
                const auto c = static_cast<std::size_t>(column);
                const int height = heights_.at(c)++;
                stacks_.at(c).at(static_cast<std::size_t>(height)) = family(kind);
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

    void plan(const rules::Game& game) {
        const rules::FieldSize size = game.pile().fieldSize();
        columns_ = size.columns;
        const int stackLimit = size.rows - rules::kBenchRows;  // the bench rows stay free
        settle(game);
        std::array<int, 4> kinds{};
        for (std::size_t i = 0; i < 4; ++i) kinds.at(i) = family(game.piece().blocks.at(i).kind);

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
                                  std::abs(left - game.piece().column);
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
            target_ = game.piece().column;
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
