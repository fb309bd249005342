#pragma once
// Positions and sizes on screen.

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
