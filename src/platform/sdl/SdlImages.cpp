/*
 * Loads picture files into textures and draws them by handle, which is an index into `images_`.
 * `load` decodes a file, summarizes its pixels, picks a surface format to suit and records the
 * path in `handles_`, so a second load is only a lookup. The draw calls check the handle through
 * `find` and end in `copy`, which sets the texture's blending each time. Large stretched pictures
 * of one colour take a detour through `prestretched`, a small cache of textures made at the drawn
 * size.
 */
#include "platform/sdl/SdlImages.h"

#include <cstdlib>

#include <SDL_image.h>

#include "platform/RegularFile.h"
#include "platform/sdl/BlackPixels.h"

namespace platform::sdl {
namespace {

// The pixel format the renderer draws into: its target texture's, else its
// window's; SDL_PIXELFORMAT_RGB888 when neither tells.
Uint32 drawingFormat(SDL_Renderer* renderer) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        format = SDL_GetWindowPixelFormat(window);
    }
    // An unknown format has 0 bits and fails here, as does a 16-bit one. RGB888 itself counts as
    // 24 bits and comes back through the fallback.
    const bool plain = SDL_BITSPERPIXEL(format) == 32 && !SDL_ISPIXELFORMAT_INDEXED(format) &&
                       !SDL_ISPIXELFORMAT_FOURCC(format);
    return plain ? format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
}

}  // namespace

GraphicHandle SdlImages::load(SDL_Renderer* renderer, const std::string& file) {
    // Only successes are recorded, so a file that failed is tried again on the next call.
    if (const auto known = handles_.find(file); known != handles_.end()) return known->second;
    if (renderer == nullptr || !isRegularFile(file)) return -1;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (decoded == nullptr) return -1;
    // RGBA32 puts the bytes in the order R, G, B, A on every machine; the colour read below relies
    // on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return -1;
    makeBlackTransparent(*rgba);
    Picture picture;
    // Summarized after the black pass, so that the pixels it changed count as they will be drawn.
    const PixelSummary summary = summarizePixels(*rgba);
    picture.opaque = summary.opaque;
    // The copies made by `prestretched` have no alpha channel, so a see-through colour must not
    // qualify.
    picture.uniform = summary.uniform && summary.opaque;
    // An opaque picture is kept in the format of what the renderer draws
    // into, so that copying it is copying memory.
    SDL_Surface* pixels = picture.opaque ? SDL_ConvertSurfaceFormat(rgba, drawingFormat(renderer), 0) : nullptr;
    // Null either because the picture is not opaque or because the conversion failed; both keep
    // the RGBA surface and blend normally.
    if (pixels == nullptr) {
        picture.opaque = false;
        picture.uniform = false;
        pixels = rgba;
    }
    if (picture.uniform) {
        const auto* first = static_cast<const Uint8*>(rgba->pixels);
        // Packed as 0xRRGGBB, the layout of the RGB888 surface that `prestretched` fills: bytes
        // 255, 128, 0 give 0xFF8000.
        picture.colour = static_cast<Uint32>(first[0]) << 16 | static_cast<Uint32>(first[1]) << 8 | first[2];
    }
    picture.image = SizedTexture{TexturePtr{SDL_CreateTextureFromSurface(renderer, pixels)}, pixels->w, pixels->h};
    // `pixels` may be `rgba` itself, which must be freed only once.
    if (pixels != rgba) SDL_FreeSurface(pixels);
    SDL_FreeSurface(rgba);
    // Checked after both surfaces are freed, so a failed upload leaks neither and leaves no entry
    // behind.
    if (!picture.image.texture) return -1;
    images_.push_back(std::move(picture));
    const auto handle = static_cast<GraphicHandle>(images_.size() - 1);
    handles_.emplace(file, handle);
    return handle;
}

// Either pointer may be null when that measure is not wanted; an invalid handle leaves both
// untouched.
bool SdlImages::size(GraphicHandle handle, int* width, int* height) const {
    const Picture* picture = find(handle);
    if (picture == nullptr) return false;
    if (width != nullptr) *width = picture->image.width;
    if (height != nullptr) *height = picture->image.height;
    return true;
}

int SdlImages::draw(SDL_Renderer* renderer, int x, int y, GraphicHandle handle, bool transparent,
                    Uint8 alpha) const {
    const Picture* picture = find(handle);
    if (picture == nullptr || renderer == nullptr) return -1;
    const SizedTexture& image = picture->image;
    return copy(renderer, *picture, image.texture.get(), SDL_Rect{x, y, image.width, image.height}, SDL_FLIP_NONE,
                transparent, alpha);
}

int SdlImages::drawStretched(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, GraphicHandle handle,
                             bool transparent, Uint8 alpha) const {
    const Picture* picture = find(handle);
    if (picture == nullptr || renderer == nullptr) return -1;
    const int width = x2 - x1;
    const int height = y2 - y1;
    // An empty target counts as drawn, but only for a valid handle.
    if (width == 0 || height == 0) return 0;
    int flip = SDL_FLIP_NONE;
    if (width < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (height < 0) flip |= SDL_FLIP_VERTICAL;
    // Reversed corners mirror the picture: x1 = 100 and x2 = 60 give a width of -40, so the
    // rectangle starts at 60, is 40 wide and is flipped horizontally.
    const SDL_Rect target{width < 0 ? x2 : x1, height < 0 ? y2 : y1, std::abs(width), std::abs(height)};
    // One colour looks the same stretched, mirrored or not: a copy made at
    // the drawn size spares the renderer the scaling.
    if (picture->uniform && target.w * target.h >= kPrestretchedArea) {
        // When no copy can be made, the scaled draw below still shows the picture.
        if (SDL_Texture* copyAtSize = prestretched(renderer, handle, *picture, target.w, target.h)) {
            return copy(renderer, *picture, copyAtSize, target, SDL_FLIP_NONE, transparent, alpha);
        }
    }
    return copy(renderer, *picture, picture->image.texture.get(), target, static_cast<SDL_RendererFlip>(flip),
                transparent, alpha);
}

const SdlImages::Picture* SdlImages::find(GraphicHandle handle) const {
    // This also catches the -1 that a failed `load` returns.
    if (handle < 0 || static_cast<std::size_t>(handle) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(handle)];
}

int SdlImages::copy(SDL_Renderer* renderer, const Picture& picture, SDL_Texture* texture, const SDL_Rect& target,
                    SDL_RendererFlip flip, bool transparent, Uint8 alpha) const {
    // Without transparency the picture covers its rectangle whole, alpha and
    // black pixels included. An opaque picture blended at full opacity is
    // the same copy.
    const bool blend = transparent && !(picture.opaque && alpha == 255);
    // Both settings stay with the texture between draws, so each draw sets them anew. An opaque
    // picture drawn with transparency blends at alpha 128 but is copied at 255.
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, alpha);
    if (flip == SDL_FLIP_NONE) return SDL_RenderCopy(renderer, texture, nullptr, &target) == 0 ? 0 : -1;
    return SDL_RenderCopyEx(renderer, texture, nullptr, &target, 0.0, nullptr, flip) == 0 ? 0 : -1;
}

SDL_Texture* SdlImages::prestretched(SDL_Renderer* renderer, GraphicHandle handle, const Picture& picture, int width,
                                     int height) const {
    // The size must match exactly; a picture drawn at a changing size adds an entry for each new
    // size.
    for (const Prestretched& known : prestretched_) {
        if (known.handle == handle && known.image.width == width && known.image.height == height) {
            return known.image.texture.get();
        }
    }
    SDL_Surface* filled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (filled == nullptr) return nullptr;
    SDL_FillRect(filled, nullptr, picture.colour);
    SizedTexture image{TexturePtr{SDL_CreateTextureFromSurface(renderer, filled)}, width, height};
    SDL_FreeSurface(filled);
    // Returning before the eviction keeps the cached copies when the upload fails.
    if (!image.texture) return nullptr;
    // The entry made first goes, however recently it was used, since a hit does not reorder the
    // list. The cache owns the texture returned, so it is good only until its entry is evicted.
    if (prestretched_.size() >= kPrestretchedCount) prestretched_.erase(prestretched_.begin());
    prestretched_.push_back({handle, std::move(image)});
    return prestretched_.back().image.texture.get();
}

}  // namespace platform::sdl
