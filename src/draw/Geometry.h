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

/// A rectangle of the screen in pixels: its top-left corner and its size.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// Whether the pixel at (`px`, `py`) is inside.
    constexpr bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    constexpr bool operator==(const ScreenRect&) const = default;
};
