#pragma once
// Ownership of SDL textures.

#include <memory>

#include <SDL_render.h>

namespace platform::sdl {

/// Destroys a texture; null is allowed.
struct TextureDeleter {
    /// Destroys `texture`.
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

/// A texture owned by one table entry, destroyed with it.
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

/// A texture with its size in pixels; the texture may be null (nothing to draw).
struct SizedTexture {
    /// The texture; null when there is nothing to draw.
    TexturePtr texture;
    /// Width in pixels.
    int width = 0;
    /// Height in pixels.
    int height = 0;
};

}  // namespace platform::sdl
