#pragma once
// Which SDL renderer draws the game.

#include <SDL_render.h>
#include <SDL_video.h>

namespace platform::sdl {

/// Creates the renderer of `window`: the accelerated one, with vertical
/// sync (see `vsyncKeepsGameRate`), when a graphics processor stands behind it; SDL's own software
/// renderer when there is none (on Linux: no render node in /dev/dri, and
/// then no OpenGL driver is loaded at all) or when the only OpenGL is itself
/// drawn in software (Mesa's llvmpipe, softpipe or swrast, as on a virtual
/// display), which would spend far more processor time and memory on the
/// game's few pictures.
/// Where SDL's software renderer cannot draw into the window (a window pixel
/// format it does not know, as on a 30-bit X screen), OpenGL is taken after
/// all. A renderer named in SDL_RENDER_DRIVER is taken as asked. Null on failure,
/// with the reason in SDL_GetError.
SDL_Renderer* createGameRenderer(SDL_Window* window);

/// Displays refreshing less often than this many times a second (a 50 Hz
/// television) are not waited for: a present held to each of their
/// refreshes would slow the game's 60 frames a second down to their rate.
/// 59 takes in the 59.94 Hz of many displays.
inline constexpr int kSlowestSyncedRefresh = 59;

/// Whether presenting in step with a display of `refreshRate` Hz (0 for
/// unknown) leaves the game its 60 frames a second.
bool vsyncKeepsGameRate(int refreshRate);

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that
/// draws in software.
bool isSoftwareRasterizer(const char* glRenderer);

}  // namespace platform::sdl
