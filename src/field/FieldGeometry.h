#pragma once
// Sizes and positions the field is laid out with.

/// The field's size in cells.
struct FieldSize {
    int columns = 0;
    int rows = 0;
};

/// A screen position in pixels from the window's top-left corner.
struct Point {
    int x = 0;
    int y = 0;
};

/// A size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
};
