#include "platform/sdl/SdlImages.h"

#include <cstdlib>

#include <SDL_image.h>

#include "platform/sdl/BlackPixels.h"

namespace platform::sdl {

GraphicHandle SdlImages::load(SDL_Renderer* renderer, const std::string& file) {
    if (const auto known = handles_.find(file); known != handles_.end()) return known->second;
    if (renderer == nullptr) return -1;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (decoded == nullptr) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) return -1;
    makeBlackTransparent(*rgba);
    SizedTexture image{TexturePtr{SDL_CreateTextureFromSurface(renderer, rgba)}, rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    if (!image.texture) return -1;
    images_.push_back(std::move(image));
    const auto handle = static_cast<GraphicHandle>(images_.size() - 1);
    handles_.emplace(file, handle);
    return handle;
}

bool SdlImages::size(GraphicHandle handle, int* width, int* height) const {
    const SizedTexture* image = find(handle);
    if (image == nullptr) return false;
    if (width != nullptr) *width = image->width;
    if (height != nullptr) *height = image->height;
    return true;
}

int SdlImages::draw(SDL_Renderer* renderer, int x, int y, GraphicHandle handle, bool transparent,
                    Uint8 alpha) const {
    const SizedTexture* image = find(handle);
    if (image == nullptr || renderer == nullptr) return -1;
    return copy(renderer, *image, SDL_Rect{x, y, image->width, image->height}, SDL_FLIP_NONE, transparent, alpha);
}

int SdlImages::drawStretched(SDL_Renderer* renderer, int x1, int y1, int x2, int y2, GraphicHandle handle,
                             bool transparent, Uint8 alpha) const {
    const SizedTexture* image = find(handle);
    if (image == nullptr || renderer == nullptr) return -1;
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width == 0 || height == 0) return 0;
    int flip = SDL_FLIP_NONE;
    if (width < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (height < 0) flip |= SDL_FLIP_VERTICAL;
    const SDL_Rect target{width < 0 ? x2 : x1, height < 0 ? y2 : y1, std::abs(width), std::abs(height)};
    return copy(renderer, *image, target, static_cast<SDL_RendererFlip>(flip), transparent, alpha);
}

const SizedTexture* SdlImages::find(GraphicHandle handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= images_.size()) return nullptr;
    return &images_[static_cast<std::size_t>(handle)];
}

int SdlImages::copy(SDL_Renderer* renderer, const SizedTexture& image, const SDL_Rect& target,
                    SDL_RendererFlip flip, bool transparent, Uint8 alpha) const {
    SDL_Texture* texture = image.texture.get();
    // Without transparency the picture covers its rectangle whole, alpha and
    // black pixels included.
    SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, alpha);
    if (flip == SDL_FLIP_NONE) return SDL_RenderCopy(renderer, texture, nullptr, &target) == 0 ? 0 : -1;
    return SDL_RenderCopyEx(renderer, texture, nullptr, &target, 0.0, nullptr, flip) == 0 ? 0 : -1;
}

}  // namespace platform::sdl
