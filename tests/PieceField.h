#pragma once
// A 16 x 12 field with one falling piece, driven the way the play field drives
// it: keys, update, lock hand-over, then a draw that rebuilds the cells from
// the fixed ground (bench rows, empty cells, pile blocks) and the piece.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "field/FallingPiece.h"
#include "platform/AssetPath.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

class PieceField : public ::testing::Test {
protected:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;

    /// What every draw starts from; tests put pile blocks or other kinds here.
    CellGrid ground;
    /// The grid the piece tests against, as the last draw left it.
    CellGrid cells;
    FallingPiece piece;

    void SetUp() override {
        platform::headless::reset({.seed = 1, .keys = nullptr, .record = true});
        platform::setAssetRoot(TESSELLUX_TEST_DATA "/game");
        restart();
    }
    void TearDown() override { platform::setAssetRoot(""); }

    /// An empty field (bench rows on top) and a fresh, set-up piece whose
    /// key counters are all 0. No piece is spawned yet.
    void restart() {
        ground.assign(kRows, std::vector<int>(kColumns, Empty));
        for (int row = 0; row < 2; ++row) ground.at(row).assign(kColumns, Bench);
        cells = ground;
        piece = FallingPiece{};
        piece.setUp({kColumns, kRows});
    }

    /// Spawns `preset` in row 0 of the spawn column and draws it.
    void spawnDrawn(int preset = 0) {
        piece.spawn(preset, 20);
        draw();
    }

    /// Puts the spawned piece's top-left block at (`column`, `row`) and draws it.
    void moveTo(int column, int row) {
        piece.column = column;
        piece.row = row;
        draw();
    }

    /// Fills `column` with `kind` from `fromRow` down to the bottom row.
    void fillColumn(int column, int fromRow, int kind = White) {
        for (int row = fromRow; row < kRows; ++row) ground.at(row).at(column) = kind;
    }

    /// The field's draw: the ground, the piece over it, then the pile blocks,
    /// which win a shared cell.
    void draw() {
        for (std::size_t r = 0; r < ground.size(); ++r) {
            for (std::size_t c = 0; c < ground.at(r).size(); ++c) cells.at(r).at(c) = ground.at(r).at(c);
        }
        piece.place(cells);
        for (std::size_t r = 0; r < ground.size(); ++r) {
            for (std::size_t c = 0; c < ground.at(r).size(); ++c) {
                if (isBlock(ground.at(r).at(c))) cells.at(r).at(c) = ground.at(r).at(c);
            }
        }
    }

    /// One play frame with exactly `keys` held: update, lock hand-over, draw.
    /// Returns what the piece handed over.
    LockedBlocks frame(std::initializer_list<int> keys = {}) {
        platform::headless::setKeys(keys);
        return step();
    }

    /// The same with the keys of a table row held.
    LockedBlocks frame(const std::vector<int>& keys) {
        platform::KeyboardState state{};
        for (int code : keys) state.at(static_cast<std::size_t>(code)) = 1;
        platform::headless::setKeys(state);
        return step();
    }

    /// One play frame with the keys as they are.
    LockedBlocks step() {
        piece.update(cells);
        const LockedBlocks locked = piece.takeLocked();
        draw();
        return locked;
    }

    /// Runs key-less frames until the piece locks and returns its blocks;
    /// empty if it has not locked after 400 frames.
    LockedBlocks runUntilLocked() {
        for (int update = 0; update < 400; ++update) {
            const LockedBlocks locked = frame();
            if (!locked.empty()) return locked;
        }
        return {};
    }

    /// The kinds of the four blocks, in block order.
    std::vector<int> kinds() const {
        std::vector<int> result;
        for (const Block& block : piece.blocks) result.push_back(block.kind);
        return result;
    }
};
