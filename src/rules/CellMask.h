#pragma once
// A set of field cells with a fixed capacity, so that it never allocates.

#include <bitset>
#include <cstddef>
#include <stdexcept>

#include "rules/RuleConstants.h"

namespace rules {

/// One bit for each cell of the largest field, indexed (row, column) with
/// row 0 at the top. A cell outside the largest field is a programming
/// error: std::out_of_range.
class CellMask {
public:
    /// Adds the cell (`row`, `column`).
    void add(int row, int column) { bits_.set(offset(row, column)); }
    /// Whether the cell (`row`, `column`) is in the set.
    bool has(int row, int column) const { return bits_.test(offset(row, column)); }
    /// Empties the set.
    void clear() { bits_.reset(); }
    /// Number of cells in the set.
    int count() const { return static_cast<int>(bits_.count()); }
    /// Whether the set holds no cell.
    bool empty() const { return bits_.none(); }

    bool operator==(const CellMask&) const = default;

private:
    static std::size_t offset(int row, int column) {
        if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
            throw std::out_of_range("cell outside the largest field");
        }
        return static_cast<std::size_t>(row) * kMaxColumns + static_cast<std::size_t>(column);
    }

    std::bitset<static_cast<std::size_t>(kMaxColumns) * kMaxRows> bits_;
};

}  // namespace rules
