#pragma once
// A 16 x 12 field with one piece, driven the way a game step drives it:
// update with the frame's keys, a new piece once the old one is ready to
// lock, then the cells rebuilt from the fixed ground (bench rows, empty
// cells, pile blocks) and the piece.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "StepInputs.h"
#include "rules/Piece.h"
#include "rules/RuleConstants.h"

class PieceField : public ::testing::Test {
protected:
    static constexpr int kColumns = rules::kFieldColumns;
    static constexpr int kRows = rules::kFieldRows;
    /// The column a piece spawns in on this field.
    static constexpr int kMiddle = kColumns / 2;

    /// What every rebuild starts from; tests put pile blocks or other kinds here.
    rules::CellGrid ground;
    /// The grid the piece tests against, as the last rebuild left it.
    rules::CellGrid cells;
    rules::Piece piece;
    /// Draws 0 unless a test queues other numbers: no quarter turns.
    rules_test::ScriptedRandom random;

    void SetUp() override { restart(); }

    /// An empty field (bench rows on top) and a fresh, reset piece whose
    /// key counters are all 0. No piece is spawned yet.
    void restart() {
        ground.reset({kColumns, kRows}, rules::Empty);
        for (int row = 0; row < rules::kBenchRows; ++row) {
            for (int column = 0; column < kColumns; ++column) ground.at(row, column) = rules::Bench;
        }
        cells = ground;
        piece = rules::Piece{};
        piece.reset({kColumns, kRows});
    }

    /// Spawns `preset` in row 0 of the spawn column and shows it.
    void spawnShown(int preset = 0) {
        piece.spawn(preset, rules::kFallInterval, random);
        show();
    }

    /// Puts the spawned piece's top-left block at (`column`, `row`) and shows it.
    void moveTo(int column, int row) {
        piece.column = column;
        piece.row = row;
        show();
    }

    /// Fills `column` with `kind` from `fromRow` down to the bottom row.
    void fillColumn(int column, int fromRow, int kind = rules::White) {
        for (int row = fromRow; row < kRows; ++row) ground.at(row, column) = kind;
    }

    /// The cells rebuilt: the ground, the piece over it, then the ground's
    /// blocks, which win a shared cell.
    void show() {
        cells = ground;
        piece.place(cells);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (rules::isBlock(ground.at(r, c))) cells.at(r, c) = ground.at(r, c);
            }
        }
    }

    /// One play frame with `keys` held: update, a new piece if the old one
    /// locked, rebuild. Returns whether the piece locked.
    bool frame(platform::GameKeys keys = {}) {
        piece.update(keys, cells);
        const bool locked = piece.readyToLock();
        if (locked) piece.spawn(rules::Piece::randomPreset(random), rules::kFallInterval, random);
        show();
        return locked;
    }

    /// Runs key-less frames until the piece locks; false if it has not
    /// locked after 400 frames.
    bool runUntilLocked() {
        for (int update = 0; update < 400; ++update) {
            if (frame()) return true;
        }
        return false;
    }

    /// The kinds of the four blocks, in block order.
    std::vector<int> kinds() const {
        std::vector<int> result;
        for (const rules::Block& block : piece.blocks) result.push_back(block.kind);
        return result;
    }
};
