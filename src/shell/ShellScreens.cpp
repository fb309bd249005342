#include "shell/ShellScreens.h"

#include <cstring>

namespace shell {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kEdge = 2;

platform::GraphicHandle shade() { return platform::loadImage("Data/black.bmp"); }

platform::GraphicHandle edge() { return platform::loadImage("Data/timeline.bmp"); }

}  // namespace

platform::Colour textColour() { return platform::makeColor(230, 236, 255); }
platform::Colour highlightColour() { return platform::makeColor(255, 242, 0); }
platform::Colour hintColour() { return platform::makeColor(160, 176, 210); }

void dimScreen(int opacity) {
    platform::setBlendMode(platform::BlendMode::Alpha, opacity);
    platform::drawImageStretched(0, 0, kScreenWidth, kScreenHeight, shade());
    // The game's frames expect drawing without blending.
    platform::setBlendMode(platform::BlendMode::None, 0);
}

void drawPanel(int x1, int y1, int x2, int y2) {
    platform::drawImageStretched(x1 - kEdge, y1 - kEdge, x2 + kEdge, y2 + kEdge, edge());
    platform::drawImageStretched(x1, y1, x2, y2, shade());
}

void drawCentred(int y, platform::Colour colour, const char* text) {
    const int width = static_cast<int>(std::strlen(text)) * kCharWidth;
    platform::drawText((kScreenWidth - width) / 2, y, colour, text);
}

}  // namespace shell
