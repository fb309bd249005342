#pragma once
// The settled blocks: gravity, the bench rows, square marking and erasing at
// the Timeline.

#include <cstdint>
#include <vector>

#include "field/Block.h"
#include "field/CellKind.h"
#include "field/FieldGeometry.h"
#include "field/LockedBlocks.h"
#include "pile/PileMasks.h"
#include "platform/Kit.h"

/// Every block that has come to rest. No two blocks share a cell and every
/// block lies inside the field.
class BlockPile {
public:
    /// `gravityStep` calls between two gravity steps.
    int period = 2;
    /// Counts `gravityStep` calls; wraps to 0 past 99999 on a step.
    int frameCounter = 0;
    /// "Data/vanish.wav", played when the Timeline erases blocks.
    platform::SoundHandle vanishSound = 0;
    /// "Data/square.mp3", played when a square is marked.
    platform::SoundHandle squareSound = 0;
    /// The blocks in order of arrival; removal keeps the order of the rest.
    std::vector<Block> blocks;
    /// Set when four or more blocks were taken off the bench rows at once;
    /// stays set until the next `setUp`.
    bool overflow = false;

    /// [row][column]: the position in `blocks` of the block in that cell, or
    /// -1 (all 0 after `setUp`, before the first scan). Every scan that reads
    /// it rebuilds it first, so after a scan it describes `blocks` exactly.
    const std::vector<std::vector<int>>& index() const { return index_; }

    /// Loads the two sounds and empties the pile for a field of `size`.
    void setUp(FieldSize size);
    /// Appends the blocks in order; 0 when the list is empty, otherwise 1.
    /// A block whose cell is already taken goes to the nearest free cell
    /// above it in its column, so no two blocks ever share a cell.
    int addBlocks(const LockedBlocks& landed);
    /// Recomputes `index` from `blocks`. It depends on the blocks' cells and
    /// order only: when they are those it was last built from, it is left
    /// as it is, being right already.
    void rebuildIndex();
    /// On every `period`-th call drops by one row every block that has an
    /// empty cell anywhere below it and returns how many moved; -1 otherwise.
    int gravityStep();
    /// Takes every block in rows 0 and 1 off the pile; returns `overflow`.
    bool removeTopRows();
    /// Writes every block's kind into its cell of `cells`.
    void writeInto(CellGrid& cells) const;
    /// Marks every 2 x 2 window of one colour family; plays the square sound
    /// for each window that changed.
    void markSquares();
    /// Marks the four blocks (positions in `blocks`: base, above, left,
    /// above-left); plays the square sound if any of them changed.
    void markWindow(int base, int above, int left, int aboveLeft);
    /// Whether a marked block lies in `column`.
    bool columnHasMarked(int column) const;
    /// Erases the marked group whose right edge is `column` (unless marks go
    /// on in the next column) and returns how many blocks it erased.
    int eraseAtLine(int column);

    /// Field size the pile was set up with.
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    /// `row` when that cell of `column` is free in `index`, otherwise the
    /// nearest free row above it, otherwise the nearest below; -1 when the
    /// column is full.
    int freeRowNear(int column, int row) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::vector<int>> index_;
    /// The cell of every block when `index_` was last built, in order:
    /// column in the low half, row in the high half (Block's layout).
    std::vector<std::uint64_t> indexedCells_;
    /// `index_` was built from `indexedCells_` and not written since.
    bool indexCurrent_ = false;
    /// The last gravity step over the cells of `indexedCells_` moved nothing.
    bool settled_ = false;
    /// Whether `index_` was built from the blocks' present cells and order.
    bool indexIsCurrent() const;
    /// `markSquares` through the masks; false when they cannot be used.
    bool markSquaresByMasks();
    /// `markSquares` cell by cell through `index`, for any pile.
    void markSquaresByIndex();

    /// The blocks as the last full `markSquares` pass left them.
    std::vector<Block> markedBlocks_;
    /// `gravityStep`'s scratch: the lowest row of each column whose cell is
    /// free, -1 for a full column. Sized by `setUp`.
    std::vector<int> lowestFree_;
    /// The field fits `masks_`, which the scans then use.
    bool masksFit_ = false;
    PileMasks masks_;
};
