#pragma once
// A cell grid read back as rows of kinds, to compare whole grids at once.

#include <vector>

#include "rules/Grid.h"

namespace rules_test {

/// Rows of cell kinds, top row first.
using CellRows = std::vector<std::vector<int>>;

/// The cells of `grid`, row by row.
inline CellRows rowsOf(const rules::Grid<int>& grid) {
    CellRows rows;
    for (int r = 0; r < grid.rows(); ++r) {
        std::vector<int>& row = rows.emplace_back();
        for (int c = 0; c < grid.columns(); ++c) row.push_back(grid.at(r, c));
    }
    return rows;
}

}  // namespace rules_test
