// The picture and text functions of the kit, on SDL.

#include <algorithm>

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

GraphicHandle loadImage(const char* path, int /*flags*/) {
    if (path == nullptr) return -1;
    sdl::SdlBackend& kit = backend();
    return kit.images.load(kit.window.renderer(), resolveAssetPath(path));
}

int imageSize(GraphicHandle handle, int* width, int* height) {
    return backend().images.size(handle, width, height) ? 0 : -1;
}

int drawImage(int x, int y, GraphicHandle handle, int transparent) {
    sdl::SdlBackend& kit = backend();
    return kit.images.draw(kit.window.renderer(), x, y, handle, transparent != 0, kit.drawAlpha);
}

int drawImageStretched(int x1, int y1, int x2, int y2, GraphicHandle handle, int transparent) {
    sdl::SdlBackend& kit = backend();
    return kit.images.drawStretched(kit.window.renderer(), x1, y1, x2, y2, handle, transparent != 0,
                                    kit.drawAlpha);
}

Colour makeColor(int red, int green, int blue) {
    const auto channel = [](int value) { return static_cast<Colour>(std::clamp(value, 0, 255)); };
    return (channel(red) << 16) | (channel(green) << 8) | channel(blue);
}

int drawFormattedText(int x, int y, Colour colour, const char* text) {
    sdl::SdlBackend& kit = backend();
    return kit.text.draw(kit.window.renderer(), x, y, colour, text, kit.drawAlpha);
}

int setBlendMode(int mode, int param) {
    sdl::SdlBackend& kit = backend();
    if (mode == kBlendAlpha) {
        kit.drawAlpha = static_cast<Uint8>(std::clamp(param, 0, 255));
        return 0;
    }
    kit.drawAlpha = 255;
    return mode == kBlendNone ? 0 : -1;
}

}  // namespace platform
