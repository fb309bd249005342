#pragma once
// The game's text: one 16-pixel font, each distinct line rendered once.

#include <SDL_render.h>
#include <SDL_ttf.h>

#include "platform/Kit.h"
#include "platform/TextWidth.h"
#include "platform/sdl/TextCache.h"

namespace platform::sdl {

/// Opens the game's text font (FontLocator.h) at `SdlText::kFontSize`
/// pixels; null when there is none. SDL_ttf must be started.
TTF_Font* openTextFont();

/// Draws lines of UTF-8 text in the game's font. Without a font it draws
/// nothing, and the game goes on.
class SdlText {
public:
    /// Font size in pixels.
    static constexpr int kFontSize = kTextSize;

    /// Finds and opens the font (SDL_ttf must be started); false when there
    /// is none, after which text draws nothing.
    bool open();
    /// Draws `text` literally with its top-left at (x, y) in `colour`
    /// (0xRRGGBB) at opacity `alpha`. An empty text draws nothing.
    int draw(SDL_Renderer* renderer, int x, int y, Colour colour, const char* text, Uint8 alpha);

private:
    SizedTexture render(SDL_Renderer* renderer, const char* text, Colour colour) const;

    TTF_Font* font_ = nullptr;
    TextCache cache_;
};

}  // namespace platform::sdl
