// The picture and text functions of the kit, on SDL.

#include <algorithm>

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

GraphicHandle loadImage(const char* path) {
    if (path == nullptr) return -1;
    sdl::SdlBackend& kit = backend();
    // Pictures are remembered by the resolved path, so asking again for the same file gives the
    // handle it already has.
    return kit.images.load(kit.window.renderer(), resolveAssetPath(path));
}

bool imageSize(GraphicHandle handle, int& width, int& height) {
    return backend().images.size(handle, &width, &height);
}

// Frames that are not presented (a recording fast-forwarded) draw nothing:
// they cost no more than their game logic.

void drawImage(int x, int y, GraphicHandle handle) {
    sdl::SdlBackend& kit = backend();
    if (!kit.drawing()) return;
    // The result is dropped: an invalid handle, such as the -1 of a failed load, just leaves this
    // picture out of the frame.
    kit.images.draw(kit.window.renderer(), x, y, handle, true, kit.drawAlpha);
}

void drawImageStretched(int x1, int y1, int x2, int y2, GraphicHandle handle) {
    sdl::SdlBackend& kit = backend();
    if (!kit.drawing()) return;
    kit.images.drawStretched(kit.window.renderer(), x1, y1, x2, y2, handle, true, kit.drawAlpha);
}

// Each channel is clamped before it is shifted, so an excess cannot spill into its neighbour:
// (300, -5, 16) gives 0xFF0010.
Colour makeColor(int red, int green, int blue) {
    const auto channel = [](int value) { return static_cast<Colour>(std::clamp(value, 0, 255)); };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

void drawText(int x, int y, Colour colour, const char* text) {
    sdl::SdlBackend& kit = backend();
    if (!kit.drawing()) return;
    kit.text.draw(kit.window.renderer(), x, y, colour, text, kit.drawAlpha);
}

// Holds for later pictures and text until the next call; outside Alpha mode `opacity` is ignored
// and 255 is stored.
void setBlendMode(BlendMode mode, int opacity) {
    backend().drawAlpha = mode == BlendMode::Alpha ? static_cast<Uint8>(std::clamp(opacity, 0, 255)) : Uint8{255};
}

}  // namespace platform
