// The shell's functions of the kit (ShellKit.h), on SDL.

#include <algorithm>

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include "platform/AssetPath.h"
#include "platform/ShellKit.h"
#include "platform/sdl/BrowserPage.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

bool windowOpen() { return !backend().window.activity().closed(); }

}  // namespace

bool takeKeyPress(KeyPress& press) { return backend().presses.take(press); }

void forgetKeyPresses() { backend().presses.clear(); }

bool gameKeysHeld() {
    sdl::SdlBackend& kit = backend();
    if (kit.hooks != nullptr && kit.hooks->feedsKeys()) return false;
    // Read afresh, leaving the frame's own keys as they were.
    return !kit.heldKeys().none();
}

bool pollEvents() {
    sdl::SdlBackend& kit = backend();
    kit.window.pollEvents();
    kit.audio.settle();
    return windowOpen();
}

bool waitForEvent() {
    sdl::SdlBackend& kit = backend();
    if (!windowOpen()) return false;
    // A run whose keys a tool feeds has no one to wait for.
    if (kit.hooks != nullptr && kit.hooks->feedsKeys()) return pollEvents();
    kit.window.waitForEvents();
    kit.audio.settle();
    return windowOpen();
}

bool windowActive() { return !backend().window.activity().paused(); }

void setWaitWhileInactive(bool wait) { backend().waitWhileInactive = wait; }

void restartFramePacing() { backend().window.restartPacing(); }

void showScreen() { backend().present(); }

void holdSounds(bool hold) { backend().audio.hold(sdl::SdlAudio::HoldReason::Player, hold); }

void setMix(int musicPercent, int effectsPercent, bool musicMuted) {
    backend().audio.setMix(musicPercent, effectsPercent, musicMuted);
}

void followMusic(const char* path) { backend().audio.followMusic(path != nullptr ? resolveAssetPath(path) : ""); }

void useKeyBindings(const KeyBindings& bindings) { backend().bindings = bindings; }

void feedGameKeys(const GameKeys* keys) { backend().fedKeys = keys; }

void useRandomGenerator(Random* generator) { backend().generator = generator; }

std::uint64_t randomSeed() { return backend().seed; }

void setPresenting(bool presenting) {
    sdl::SdlBackend& kit = backend();
    // Back to real time: the next frame is not owed the time spent.
    if (presenting && !kit.presenting) kit.window.restartPacing();
    kit.presenting = presenting;
    kit.audio.setAudible(presenting);
}

void setFullscreen(bool fullscreen) { backend().window.setFullscreen(fullscreen); }

bool fullscreen() { return kInBrowser ? sdl::pageFullscreen() : backend().window.fullscreen(); }

std::string playerFolder() {
    // No organisation: ~/.local/share/tessellux/ (or $XDG_DATA_HOME's) on
    // Linux, %APPDATA%\tessellux\ on Windows, /libsdl/tessellux/ in the
    // browser, created if need be.
    char* path = SDL_GetPrefPath("", "tessellux");
    if (path == nullptr) return {};
    std::string folder = path;
    SDL_free(path);
#ifdef _WIN32
    // Windows takes '/' as well; the game's own paths use it.
    std::replace(folder.begin(), folder.end(), '\\', '/');
#endif
    return folder;
}

void playerFolderChanged() { sdl::savePlayerFolder(); }

bool canQuit() { return !kInBrowser; }

}  // namespace platform
