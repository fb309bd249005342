#include "platform/sdl/SdlBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace platform::sdl {
namespace {

[[noreturn]] void failWithoutWindow() {
    std::fprintf(stderr, "tessellux: cannot open a window: %s\n", SDL_GetError());
    std::exit(1);
}

// Closes the audio device and the window when the process ends, so the
// mixer's thread is stopped before the libraries are unloaded.
void shutDown() {
    Mix_CloseAudio();
    SDL_Quit();
}

std::uint64_t clockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 21);
}

}  // namespace

void SdlBackend::start() {
    if (running) return;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) failWithoutWindow();
    std::atexit(shutDown);
    if (!window.open()) failWithoutWindow();
    running = true;

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // No audio device is no reason to stop: the game is then silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio.open();
    if (TTF_Init() == 0) text.open();
    random.reseed(clockSeed());
}

SdlBackend& backend() {
    static SdlBackend* const instance = new SdlBackend();
    return *instance;
}

}  // namespace platform::sdl
