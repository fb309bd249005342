#pragma once
// The size of a field in cells.

namespace rules {

/// The field's size in cells.
struct FieldSize {
    int columns = 0;
    int rows = 0;

    constexpr bool operator==(const FieldSize&) const = default;
};

}  // namespace rules
