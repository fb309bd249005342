#pragma once
// The game's pictures as textures, and drawing them.

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "platform/Kit.h"
#include "platform/sdl/Texture.h"

namespace platform::sdl {

/// Every picture the game loaded, each a texture made once at load time.
/// Handles are indices into the table and stay valid for the whole run.
class SdlImages {
public:
    /// Decodes `file` (PNG, BMP or JPEG), makes pure black transparent and
    /// uploads it; -1 when it cannot be read or decoded. A file loaded before
    /// gives its handle back at once; a failure is tried again next time.
    GraphicHandle load(SDL_Renderer* renderer, const std::string& file);
    /// Number of pictures held, one per file.
    std::size_t count() const { return images_.size(); }
    /// The picture's size; false (outputs untouched) for an invalid handle.
    bool size(GraphicHandle handle, int* width, int* height) const;
    /// Draws the picture with its top-left at (x, y) at opacity `alpha`;
    /// -1 for an invalid handle.
    int draw(SDL_Renderer* renderer, int x, int y, GraphicHandle handle, bool transparent, Uint8 alpha) const;
    /// Draws the picture with its corners on (x1, y1) and (x2, y2), mirrored
    /// along an axis whose extent is negative; nothing for a zero extent.
    int drawStretched(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, GraphicHandle handle,
                      bool transparent, Uint8 alpha) const;

private:
    const SizedTexture* find(GraphicHandle handle) const;
    int copy(SDL_Renderer* renderer, const SizedTexture& image, const SDL_Rect& target, SDL_RendererFlip flip,
             bool transparent, Uint8 alpha) const;

    std::vector<SizedTexture> images_;
    /// The handle of each file loaded, by its path.
    std::unordered_map<std::string, GraphicHandle> handles_;
};

}  // namespace platform::sdl
