#pragma once
// The settled blocks: gravity, the bench rows, square marking and erasing at
// the Timeline.

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/Block.h"
#include "rules/CellMask.h"
#include "rules/FieldSize.h"
#include "rules/Grid.h"
#include "rules/RuleConstants.h"

namespace rules {

/// The blocks that came to rest, one cell each. The pile is a grid of its
/// cells; each block also carries the number of its arrival, so the blocks
/// can be listed in the order they came in, as replays report them.
class Pile {
public:
    /// Most blocks a pile can hold: one per cell of the largest field.
    static constexpr std::size_t kCapacity = static_cast<std::size_t>(kMaxColumns) * kMaxRows;

    /// The pile's blocks in order of arrival.
    struct BlockList {
        std::array<Block, kCapacity> blocks{};
        std::size_t count = 0;
        const Block* begin() const { return blocks.data(); }
        const Block* end() const { return blocks.data() + count; }
        std::size_t size() const { return count; }
    };

    /// Set when four or more blocks were taken off the bench rows at once;
    /// stays set until the next `reset`.
    bool overflow = false;
    /// Counts `gravityStep` calls; wraps to 0 past 99999 on a step.
    int frameCounter = 0;

    /// Empties the pile for a field of `size`.
    void reset(FieldSize size);
    /// Adds a locked piece's blocks in their order. A block whose cell is
    /// already taken goes to the nearest free cell above it in its column (or
    /// below, when there is none above), so no two blocks ever share a cell;
    /// a block of a full column is dropped.
    void addBlocks(const std::array<Block, 4>& landed);
    /// On every second call drops by one row every block that has an empty
    /// cell anywhere below it and returns how many moved; -1 on the calls in
    /// between.
    int gravityStep();
    /// Marks the blocks of every 2 x 2 square of one colour family, scanning
    /// windows row by row from the top, each row from the left; returns how
    /// many squares gained a mark (a square marked before counts no more).
    int markSquares();
    /// Whether a marked block lies in `column`.
    bool columnHasMarked(int column) const;
    /// The marked group the line gathers standing on `column`: the marked
    /// blocks of `column` and of each column left of it, up to the first
    /// column without marks. Adds their cells to `group`; returns how many.
    int markedGroupAt(int column, CellMask& group) const;
    /// Erases the marked group whose right edge is `column` (unless marks go
    /// on in the next column), adds its cells to `erased` and returns how
    /// many blocks it erased.
    int eraseAtLine(int column, CellMask& erased);
    /// The same, for callers that do not ask where the blocks stood.
    int eraseAtLine(int column) {
        CellMask erased;
        return eraseAtLine(column, erased);
    }
    /// Takes every block in the bench rows off the pile; returns `overflow`.
    bool removeTopRows();
    /// Writes every block's kind into its cell of `cells`.
    void writeInto(Grid<int>& cells) const;
    /// Puts one block of `kind` into the free cell (`row`, `column`) as the
    /// latest arrival, as no play does; for tools and tests that lay out a
    /// pile by hand.
    void put(int row, int column, int kind) { take(row, column, kind); }

    /// The kind of the block in a cell, Empty when the cell is free.
    int kindAt(int row, int column) const { return cells_.at(row, column).kind; }
    /// Number of blocks in the pile.
    std::size_t size() const { return count_; }
    /// The blocks in order of arrival (fills `list`; no allocation).
    void listBlocks(BlockList& list) const;
    /// The field size the pile was reset for.
    FieldSize fieldSize() const { return cells_.size(); }

private:
    /// One cell: the kind of its block (Empty for none) and the block's
    /// arrival number.
    struct Cell {
        int kind = Empty;
        std::uint32_t arrival = 0;
    };

    /// The nearest free row to `row` in `column`: `row` itself, else the
    /// nearest above, else the nearest below; -1 when the column is full.
    int freeRowNear(int column, int row) const;
    /// Whether the 2 x 2 window whose lower-right cell is (row, column)
    /// holds four blocks of one colour family.
    bool oneFamily(int row, int column) const;
    void take(int row, int column, int kind);
    void clear(int row, int column);

    Grid<Cell> cells_;
    std::size_t count_ = 0;
    /// The arrival number the next block gets.
    std::uint32_t nextArrival_ = 0;
};

}  // namespace rules
