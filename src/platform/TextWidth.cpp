#include "platform/TextWidth.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "TextFaceMetrics.h"

namespace platform {
namespace {

/// One character's metrics in whole pixels at `kTextSize`.
struct PixelMetrics {
    int advance = 0;  ///< how far the pen moves
    int left = 0;     ///< left edge of the ink from the pen's position
    int right = 0;    ///< right edge of the ink from the pen's position
};

// FreeType's fixed-point steps, which SDL_ttf's widths come from: font
// units scaled to 26.6 pixels (rounded half away from zero), then to whole
// pixels. The face's hinting leaves the horizontal metrics alone.
constexpr std::int64_t kScale = ((std::int64_t{kTextSize} * 64 << 16) + face::kUnitsPerEm / 2) / face::kUnitsPerEm;

constexpr std::int64_t scaled(std::int64_t units) {
    const std::int64_t magnitude = ((units < 0 ? -units : units) * kScale + 0x8000) >> 16;
    return units < 0 ? -magnitude : magnitude;
}

constexpr int floorPixels(std::int64_t units) { return static_cast<int>((scaled(units) & ~std::int64_t{63}) / 64); }
constexpr int ceilPixels(std::int64_t units) { return static_cast<int>(((scaled(units) + 63) & ~std::int64_t{63}) / 64); }
constexpr int roundPixels(std::int64_t units) { return static_cast<int>(((scaled(units) + 32) & ~std::int64_t{63}) / 64); }

constexpr std::size_t kAsciiCount = sizeof face::kAscii / sizeof face::kAscii[0];

constexpr std::array<PixelMetrics, kAsciiCount> kAsciiPixels = [] {
    std::array<PixelMetrics, kAsciiCount> pixels{};
    for (std::size_t i = 0; i < kAsciiCount; ++i) {
        const short* units = face::kAscii[i];
        pixels[i] = {roundPixels(units[0]), floorPixels(units[1]), ceilPixels(units[2])};
    }
    return pixels;
}();

/// Anything else: an em box.
constexpr PixelMetrics kEm{kTextSize, 0, kTextSize};

const PixelMetrics& metricsOf(unsigned char lead) {
    const unsigned index = static_cast<unsigned>(lead) - face::kFirstAscii;
    return index < kAsciiCount ? kAsciiPixels[index] : kEm;
}

}  // namespace

int textWidth(std::string_view text) {
    int pen = 0;
    int left = 0;
    int right = 0;
    for (const char byte : text) {
        const auto lead = static_cast<unsigned char>(byte);
        if ((lead & 0xC0) == 0x80) continue;  // the rest of a multi-byte character
        const PixelMetrics& glyph = metricsOf(lead);
        left = std::min(left, pen + glyph.left);
        right = std::max(right, pen + glyph.right);
        pen += glyph.advance;
    }
    return std::max(right, pen) - left;
}

}  // namespace platform
