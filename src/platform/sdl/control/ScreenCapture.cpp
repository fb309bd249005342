/*
 * Copies the renderer's pixels into a temporary surface and writes that as a PNG, with each
 * failure described in the error text.
 */
#include "platform/sdl/control/ScreenCapture.h"

#include <memory>

#include <SDL_error.h>
#include <SDL_image.h>
#include <SDL_surface.h>

namespace platform::sdl {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path, std::string& error) {
    if (renderer == nullptr) {
        error = "no window to capture";
        return false;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The surface is made from the requested size while the read covers the whole output, so the
    // two must agree before any pixels are copied.
    if (outputWidth != width || outputHeight != height) {
        error = "the window shows " + std::to_string(outputWidth) + "x" + std::to_string(outputHeight) +
                " pixels, not " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    // The order matters: a surface that could not be created is never dereferenced, and a failed
    // read writes no file. The pitch is passed because rows may be padded beyond three bytes per
    // pixel.
    if (!picture ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) != 0 ||
        IMG_SavePNG(picture.get(), path.c_str()) != 0) {
        error = "cannot save '" + path + "': " + SDL_GetError();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace platform::sdl
