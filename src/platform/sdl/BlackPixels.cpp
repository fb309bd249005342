/*
 * Works on the raw bytes of four-byte RGBA surfaces: one pass clears the alpha of black pixels,
 * the other only reads and reports what the pixels share. Clearing changes alpha, so a summary
 * taken before it may no longer hold.
 */
#include "platform/sdl/BlackPixels.h"

#include <cstdint>

namespace platform::sdl {

bool makeBlackTransparent(SDL_Surface& surface) {
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    // A surface that cannot be locked also gives false, still unchanged.
    if (SDL_LockSurface(&surface) != 0) return false;
    auto* row = static_cast<std::uint8_t*>(surface.pixels);
    // Rows are stepped by the pitch, which may be more than w * 4 bytes.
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

PixelSummary summarizePixels(SDL_Surface& surface) {
    PixelSummary summary;
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGBA32) return summary;
    if (surface.w <= 0 || surface.h <= 0 || SDL_LockSurface(&surface) != 0) return summary;
    // Both start true and one pixel disproves them, so a surface without pixels must have returned
    // already.
    summary.opaque = true;
    summary.uniform = true;
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels);
    const std::uint8_t* first = row;
    for (int y = 0; y < surface.h; ++y, row += surface.pitch) {
        const std::uint8_t* pixel = row;
        for (int x = 0; x < surface.w; ++x, pixel += 4) {
            if (pixel[3] != 255) summary.opaque = false;
            if (pixel[0] != first[0] || pixel[1] != first[1] || pixel[2] != first[2] || pixel[3] != first[3]) {
                summary.uniform = false;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return summary;
}

}  // namespace platform::sdl
