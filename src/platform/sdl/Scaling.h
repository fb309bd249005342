#pragma once
// Where the game's fixed-size picture goes in a window of any size.

namespace platform::sdl {

/// A rectangle in the window's pixels.
struct PixelRect {
    int x = 0;  ///< left edge
    int y = 0;  ///< top edge
    int w = 0;  ///< width
    int h = 0;  ///< height

    /// Same place and size.
    bool operator==(const PixelRect&) const = default;
};

/// Where a `pictureWidth` x `pictureHeight` picture is shown, aspect kept and
/// centred, in an output of `outputWidth` x `outputHeight` pixels: at a whole
/// multiple of its size (crisp pixels) when that multiple fills at least
/// 85 % of what the largest fitting size would, otherwise at that largest
/// size. The rest of the output is left to black bars. An empty output gives
/// an empty rectangle.
PixelRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

}  // namespace platform::sdl
