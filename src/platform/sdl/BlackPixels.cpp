#include "platform/sdl/BlackPixels.h"

#include <cstdint>

namespace platform::sdl {

bool makeBlackTransparent(SDL_Surface& surface) {
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    if (SDL_LockSurface(&surface) != 0) return false;
    auto* row = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y, row += surface.pitch) {
        // RGBA32 keeps the bytes in R, G, B, A order whatever the endianness.
        std::uint8_t* pixel = row;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            if (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) pixel[3] = 0;
        }
    }
    SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace platform::sdl
