#include "platform/sdl/RendererChoice.h"

#include <SDL_hints.h>
#include <SDL_stdinc.h>

#if defined(__linux__)
#include <filesystem>
#include <system_error>
#endif

namespace platform::sdl {
namespace {

// Whether the machine may have a graphics processor. On Linux one shows as
// a render node under /dev/dri; without one, OpenGL could only draw in
// software, and loading its driver (Mesa with LLVM) would cost tens of
// megabytes for nothing.
bool mayHaveGpu() {
#if defined(__linux__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

// GL_RENDERER, for glGetString.
constexpr unsigned kGlRenderer = 0x1F01;

// The GL_RENDERER string of the OpenGL context current now; null when there
// is none.
const char* currentGlRenderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) return nullptr;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString == nullptr ? nullptr : reinterpret_cast<const char*>(getString(kGlRenderer));
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
    return isSoftwareRasterizer(currentGlRenderer());
}

// The accelerated renderer's flags: vertical sync only where the display
// refreshes at least as often as the game's frames come.
Uint32 acceleratedFlags(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    // The browser paces drawing by its animation frames already; asking
    // for vertical sync would change emscripten's main loop timing.
    (void)window;
    return SDL_RENDERER_ACCELERATED;
#endif
    SDL_DisplayMode mode;
    const int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsyncKeepsGameRate(refresh)) flags |= SDL_RENDERER_PRESENTVSYNC;
    return flags;
}

}  // namespace

bool vsyncKeepsGameRate(int refreshRate) { return refreshRate == 0 || refreshRate >= kSlowestSyncedRefresh; }

bool isSoftwareRasterizer(const char* glRenderer) {
    if (glRenderer == nullptr) return false;
    static constexpr const char* kNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const char* name : kNames) {
        if (SDL_strcasestr(glRenderer, name) != nullptr) return true;
    }
    return false;
}

SDL_Renderer* createGameRenderer(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    // In the browser SDL draws in software into the canvas's 2D context;
    // the page scales the canvas. WebGL would cost a second or more to start
    // where the browser draws it in software, for a 640 x 480 picture that
    // is never scaled here.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked != nullptr && asked[0] != '\0';
    // The window's pixels go to the display as they are when SDL draws in
    // software, not through another renderer of SDL's own.
    if (chosen && SDL_strcasecmp(asked, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = nullptr;
    if (chosen || mayHaveGpu()) {
        renderer = SDL_CreateRenderer(window, -1, acceleratedFlags(window));
    }
    if (renderer != nullptr && (chosen || !drawsInSoftware(renderer))) return renderer;
    // A window has one renderer at a time.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer != nullptr || chosen) return renderer;
    // SDL's software renderer cannot draw into a window whose pixel format
    // it does not know (a 30-bit X screen): OpenGL drawn in software is
    // still better than no game.
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, acceleratedFlags(window));
}

}  // namespace platform::sdl
