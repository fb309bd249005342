#pragma once
// A grid of the field with a fixed capacity, so that it never allocates.

#include <array>
#include <cstddef>
#include <stdexcept>

#include "rules/FieldSize.h"
#include "rules/RuleConstants.h"

namespace rules {

/// `rows` rows of `columns` values, indexed (row, column) with row 0 at the
/// top, stored in place for fields up to kMaxColumns x kMaxRows. An index
/// outside the grid is a programming error: std::out_of_range.
template <typename T>
class Grid {
public:
    /// Takes the size `size` (within the capacity; larger is a programming
    /// error) with every cell set to `value`.
    void reset(FieldSize size, const T& value) {
        if (size.columns < 0 || size.rows < 0 || size.columns > kMaxColumns || size.rows > kMaxRows) {
            throw std::out_of_range("grid size beyond its capacity");
        }
        size_ = size;
        fill(value);
    }
    /// Sets every cell of the grid to `value`.
    void fill(const T& value) { cells_.fill(value); }

    /// The grid's size.
    FieldSize size() const { return size_; }
    int columns() const { return size_.columns; }
    int rows() const { return size_.rows; }
    /// Whether (`row`, `column`) lies inside the grid.
    bool contains(int row, int column) const {
        return row >= 0 && row < size_.rows && column >= 0 && column < size_.columns;
    }

    /// The cell at (`row`, `column`), checked.
    T& at(int row, int column) { return cells_[offset(row, column)]; }
    const T& at(int row, int column) const { return cells_[offset(row, column)]; }

private:
    std::size_t offset(int row, int column) const {
        if (!contains(row, column)) throw std::out_of_range("cell outside the grid");
        return static_cast<std::size_t>(row) * kMaxColumns + static_cast<std::size_t>(column);
    }

    FieldSize size_;
    std::array<T, static_cast<std::size_t>(kMaxColumns) * kMaxRows> cells_{};
};

}  // namespace rules
