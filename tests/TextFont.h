#pragma once
// The game's text font opened with SDL_ttf as the SDL backend opens it, for
// tests that measure text in the game's own face and size.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlText.h"

namespace tessellux_test {

/// Starts SDL_ttf and opens the game's text font for as long as it lives;
/// `font` stays null, and the test fails, when there is none.
class TextFont {
public:
    TextFont() {
        if (TTF_Init() != 0) {
            ADD_FAILURE() << TTF_GetError();
            return;
        }
        started_ = true;
        font = platform::sdl::openTextFont();
        if (font == nullptr) ADD_FAILURE() << "no text font (IPA P Gothic, fonts-ipafont-gothic)";
    }
    ~TextFont() {
        if (font != nullptr) TTF_CloseFont(font);
        if (started_) TTF_Quit();
    }
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    /// The font, or null.
    TTF_Font* font = nullptr;

private:
    bool started_ = false;
};

}  // namespace tessellux_test
