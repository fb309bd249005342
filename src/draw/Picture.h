#pragma once
// A picture on screen, at its natural size or stretched into a rectangle.

#include "draw/Drawable.h"
#include "platform/Kit.h"

/// One image at (`x`, `y`), or stretched once into (`x`, `y`)-(`x2`, `y2`).
/// Without an image it shows a white fallback text in its place. Copies are
/// plain value copies; destroying it leaves the image loaded in the kit.
class Picture : public Drawable {
public:
    /// The image to draw; -1 for none (the fallback text is drawn instead).
    platform::GraphicHandle handle = -1;
    /// Screen x of the stretch rectangle's bottom-right corner.
    int x2 = 0;
    /// Screen y of the stretch rectangle's bottom-right corner.
    int y2 = 0;
    /// Stretch at the next `draw()` only: every stretched draw clears it.
    bool stretch = false;

    /// The text drawn where an image failed to load or was never set.
    static constexpr const char* kFallbackText = "|Graph::draw|画像指定なし|代替テキスト表示中";

    /// Draws the image (stretched when `stretch` is set, which it then clears),
    /// or the fallback text in white at (`x`, `y`) when `handle` is -1.
    void draw() override;
};
