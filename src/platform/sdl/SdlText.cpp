/*
 * Turns a line of text into a texture on its first draw and copies that texture on later ones. The
 * cache is keyed by text and colour but not by opacity, so a fading line is not rendered again.
 * Until the font is open, drawing a non-empty line fails with -1.
 */
#include "platform/sdl/SdlText.h"

#include <string_view>

#include "platform/sdl/FontLocator.h"

namespace platform::sdl {

TTF_Font* openTextFont() {
    const std::optional<FontFile> file = findTextFont();
    if (!file) return nullptr;
    return TTF_OpenFontIndex(file->path.c_str(), SdlText::kFontSize, file->index);
}

bool SdlText::open() {
    if (font_ == nullptr) font_ = openTextFont();
    return font_ != nullptr;
}

int SdlText::draw(SDL_Renderer* renderer, int x, int y, Colour colour, const char* text, Uint8 alpha) {
    if (text == nullptr || text[0] == '\0') return 0;
    if (font_ == nullptr || renderer == nullptr) return -1;
    const std::string_view line(text);
    const SizedTexture* cached = cache_.find(line, colour);
    if (cached == nullptr) cached = &cache_.insert(line, colour, render(renderer, text, colour));
    // A line that rendered to nothing (blanks only) stays cached as nothing.
    if (!cached->texture) return 0;
    SDL_Texture* texture = cached->texture.get();
    // The texture keeps the opacity of its last draw, so it is set before every copy.
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_Rect target{x, y, cached->width, cached->height};
    return SDL_RenderCopy(renderer, texture, nullptr, &target) == 0 ? 0 : -1;
}

SizedTexture SdlText::render(SDL_Renderer* renderer, const char* text, Colour colour) const {
    // The casts keep the low eight bits: for 0x12AB34, shifting by 8 leaves 0x12AB, and green
    // becomes 0xAB.
    const SDL_Color ink{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                        static_cast<Uint8>(colour), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text, ink);
    if (surface == nullptr) return {};
    // The size is read here because the surface is freed next.
    SizedTexture rendered{TexturePtr{SDL_CreateTextureFromSurface(renderer, surface)}, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
    return rendered;
}

}  // namespace platform::sdl
