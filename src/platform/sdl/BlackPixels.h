#pragma once
// The game's transparent colour: pure black pixels are never drawn.

#include <SDL_surface.h>

namespace platform::sdl {

/// Sets the alpha of every pure black (0, 0, 0) pixel of an
/// SDL_PIXELFORMAT_RGBA32 surface to 0; other pixels keep their alpha.
/// Returns false (and changes nothing) for a surface in any other format.
bool makeBlackTransparent(SDL_Surface& surface);

/// What the pixels of an SDL_PIXELFORMAT_RGBA32 surface have in common.
struct PixelSummary {
    /// Every pixel has full alpha: blending it at full opacity is a copy.
    bool opaque = false;
    /// Every pixel is the same: any part of it, stretched any way, looks alike.
    bool uniform = false;
};

/// Looks at every pixel of an SDL_PIXELFORMAT_RGBA32 surface; a surface in
/// any other format (or without pixels) is neither opaque nor uniform.
PixelSummary summarizePixels(SDL_Surface& surface);

}  // namespace platform::sdl
