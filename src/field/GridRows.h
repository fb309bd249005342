#pragma once
// Direct access to the rows of a grid of the field (CellGrid, the pile's
// index), for the scans that run every frame.

#include <array>
#include <cstddef>
#include <vector>

#include "field/IndexCheck.h"

/// The start of every row of a grid of at most 64 rows that all have the
/// same width, taken once so that a cell costs one look-up. For any other
/// grid `uniform` is false and the starts mean nothing. Valid while the
/// grid's rows are not resized.
class GridRows {
public:
    static constexpr std::size_t kMaxRows = 64;

    explicit GridRows(std::vector<std::vector<int>>& grid) : rows_(grid.size()) {
        if (rows_ == 0 || rows_ > kMaxRows) return;
        width_ = grid[0].size();
        for (std::size_t r = 0; r < rows_; ++r) {
            starts_[r] = grid[r].data();
            if (grid[r].size() != width_) return;
        }
        uniform = true;
    }

    /// All rows have one width and there are at most 64 of them.
    bool uniform = false;

    /// The cell at (`row`, `column`); std::out_of_range outside the grid,
    /// as with `at`. Only for a `uniform` grid.
    int& at(int row, int column) const {
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(column);
        if (r >= rows_ || c >= width_) throwIndexOutOfRange();
        return starts_[r][c];
    }

private:
    std::size_t rows_ = 0;
    std::size_t width_ = 0;
    /// Only the first `rows_` entries are set, and only those are read.
    std::array<int*, kMaxRows> starts_;
};
