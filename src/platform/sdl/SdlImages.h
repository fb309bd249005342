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
///
/// Drawing is kept cheap for a renderer that draws in software: a picture
/// without transparent pixels is kept in the format the renderer draws into
/// and copied, not blended, at full opacity; a picture of one colour
/// stretched over a large area is drawn from a copy without alpha channel
/// made once at that size, so it is blended without being scaled every
/// frame. Both look the same as the plain way (blending may round a colour
/// one step of 255 differently).
class SdlImages {
public:
    /// Decodes `file` (PNG, BMP or JPEG), makes pure black transparent and
    /// uploads it; -1 when it is no regular file (a folder, a named pipe: not
    /// even opened), cannot be read or decoded. A file loaded before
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

    /// A stretched draw of a one-colour picture over at least this many
    /// pixels uses a copy at the drawn size.
    static constexpr int kPrestretchedArea = 64 * 64;
    /// How many such copies are kept; the oldest goes when one more is needed.
    static constexpr std::size_t kPrestretchedCount = 8;

private:
    struct Picture {
        SizedTexture image;
        bool opaque = false;   ///< no transparent pixel: blending at 255 is a copy
        bool uniform = false;  ///< every pixel alike
        Uint32 colour = 0;     ///< a uniform picture's colour as 0xRRGGBB (SDL_PIXELFORMAT_RGB888)
    };
    struct Prestretched {
        GraphicHandle handle = -1;
        SizedTexture image;
    };

    const Picture* find(GraphicHandle handle) const;
    int copy(SDL_Renderer* renderer, const Picture& picture, SDL_Texture* texture, const SDL_Rect& target,
             SDL_RendererFlip flip, bool transparent, Uint8 alpha) const;
    SDL_Texture* prestretched(SDL_Renderer* renderer, GraphicHandle handle, const Picture& picture, int width,
                              int height) const;

    std::vector<Picture> images_;
    /// Copies of one-colour pictures at the sizes they were stretched to,
    /// oldest first.
    mutable std::vector<Prestretched> prestretched_;
    /// The handle of each file loaded, by its path.
    std::unordered_map<std::string, GraphicHandle> handles_;
};

}  // namespace platform::sdl
