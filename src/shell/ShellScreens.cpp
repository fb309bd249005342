/*
 * Paints the shell's backdrops by stretching two pictures over rectangles, with text laid on top
 * by its measured width.
 */
#include "shell/ShellScreens.h"

namespace shell {
namespace {

constexpr int kEdge = 2;

platform::GraphicHandle shade() { return platform::loadImage("Data/black.bmp"); }

platform::GraphicHandle edge() { return platform::loadImage("Data/timeline.bmp"); }

}  // namespace

void dimScreen(int opacity) {
    platform::setBlendMode(platform::BlendMode::Alpha, opacity);
    platform::drawImageStretched(0, 0, platform::kScreenWidth, platform::kScreenHeight, shade());
    // The game's frames expect drawing without blending.
    platform::setBlendMode(platform::BlendMode::None, 0);
}

void drawPanel(int x1, int y1, int x2, int y2) {
    // The edge picture goes first, kEdge pixels larger on each side; the shade then covers all but
    // that rim. In the other order no dark inside would remain.
    platform::drawImageStretched(x1 - kEdge, y1 - kEdge, x2 + kEdge, y2 + kEdge, edge());
    platform::drawImageStretched(x1, y1, x2, y2, shade());
}

void drawCentred(int y, platform::Colour colour, const char* text) {
    platform::drawText((platform::kScreenWidth - platform::textWidth(text)) / 2, y, colour, text);
}

}  // namespace shell
