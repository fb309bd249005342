#pragma once
// Saving what a renderer has drawn to a PNG file.

#include <string>

#include <SDL_render.h>

namespace platform::sdl {

/// Reads the renderer's whole output (it must be `width` x `height` pixels)
/// and saves it to `path` as an RGB PNG. Call before presenting: after a
/// present the contents are undefined. False with the reason in `error`.
bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path, std::string& error);

}  // namespace platform::sdl
