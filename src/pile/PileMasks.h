#pragma once
// The pile as bit masks, for the scans that run every frame: which cells of
// a row hold which colour family, and which cells of a column hold a block.

#include <cstdint>
#include <vector>

#include "field/Block.h"

/// Masks of a pile on a field of at most 64 columns and 64 rows: bit c of a
/// row mask is column c, bit r of a column mask is row r. Built in full from
/// the blocks by each scan that uses them, like the pile's index; sized once
/// by `setUp`, so filling them never allocates.
class PileMasks {
public:
    /// Whether a field of `columns` x `rows` cells fits the masks.
    static bool fits(int columns, int rows) { return columns >= 1 && columns <= 64 && rows >= 1 && rows <= 64; }

    /// Sizes the masks for a field that `fits`.
    void setUp(int columns, int rows);
    /// Fills the row masks from `blocks`. False when a block lies outside
    /// the field or two blocks share a cell: the masks then mean nothing.
    bool fillRows(const std::vector<Block>& blocks);
    /// Fills the column masks from `blocks`. False when a block lies outside
    /// the field.
    bool fillColumns(const std::vector<Block>& blocks);
    /// After `fillRows`, for row `row` (1..rows-1): bit c is set when the
    /// 2 x 2 window whose lower-right cell is (row, c) holds four blocks of
    /// one colour family, at least one of them not yet marked.
    std::uint64_t windowsToMark(int row) const;
    /// After `fillColumns`: the lowest row of `column` whose cell is free,
    /// -1 when the column is full.
    int lowestFree(int column) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint64_t> white_;     ///< per row: White or SquareWhite
    std::vector<std::uint64_t> blue_;      ///< per row: Blue or SquareBlue
    std::vector<std::uint64_t> unmarked_;  ///< per row: White or Blue
    std::vector<std::uint64_t> taken_;     ///< per row: any block
    std::vector<std::uint64_t> columnTaken_;  ///< per column: any block
};
