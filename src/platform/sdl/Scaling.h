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

/// How the picture is brought to the output: where it lands, and how it is
/// scaled so that its letters stay even at any size.
struct Presentation {
    /// Where the picture lands (fitPicture); empty for an empty output.
    PixelRect destination;
    /// The whole multiple the picture is first enlarged to with sharp pixels
    /// (1: not enlarged first), before the copy to `destination`.
    int prescale = 1;
    /// Whether the copy to `destination` is filtered (linear) rather than
    /// taking the nearest pixel.
    bool smooth = false;
    /// Whether the output shows black bars beside or above the picture.
    bool bars = false;

    /// Same plan.
    bool operator==(const Presentation&) const = default;
};

/// The plan for a `pictureWidth` x `pictureHeight` picture in an output of
/// `outputWidth` x `outputHeight` pixels. At a whole multiple of its size
/// every pixel becomes a sharp square: no pre-scale, no filter. At any other
/// size the picture is first enlarged with sharp pixels to the next whole
/// multiple above the destination, as far as a texture of at most
/// `maxTextureSide` pixels a side allows, and that is filtered down to the
/// destination: every pixel of the picture covers an even share of the
/// output, where the nearest pixel would make some one pixel wider than the
/// next. A picture shrunk below its size is filtered from itself.
Presentation planPresentation(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                              int maxTextureSide);

}  // namespace platform::sdl
