#include "platform/sdl/SdlBackend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/AssetPath.h"
#include "platform/sdl/BrowserPage.h"
#include "platform/sdl/DisplayConnection.h"
#include "platform/sdl/KeyboardKeys.h"
#include "platform/sdl/ScanCodeMap.h"
#include "platform/sdl/Scaling.h"
#include "platform/sdl/WindowIcon.h"

namespace platform::sdl {
namespace {

bool failWithoutWindow(const char* reason) {
    std::fprintf(stderr, "tessellux: cannot open a window: %s\n", reason);
    return false;
}

bool isSet(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// SDL falls back to drivers that draw into memory when no display answers;
// the game would then run unseen. Only someone who asks for one by name
// (SDL_VIDEODRIVER) gets it.
bool isInvisible(const char* driver) {
    return driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Closes the audio device and the window when the process ends, so the
// mixer's thread is stopped before the libraries are unloaded. Without a
// display connection the window is left to the process's end: closing it
// would wait for the server.
void shutDown() {
    Mix_CloseAudio();
    if (!displayConnectionLost()) SDL_Quit();
}

std::uint64_t clockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 21);
}

}  // namespace

bool SdlBackend::start() {
    if (running) return true;
    const bool driverChosen = isSet("SDL_VIDEODRIVER");
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // X11 and Wayland name their display in the environment.
    if (!driverChosen && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        return failWithoutWindow("no display (DISPLAY and WAYLAND_DISPLAY are not set)");
    }
    // Only an X display is named: try X alone, so that an unreachable one
    // gives its own error rather than other drivers' complaints.
    if (!driverChosen && isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return failWithoutWindow(SDL_GetError());
    std::atexit(shutDown);
    if (!driverChosen && isInvisible(SDL_GetCurrentVideoDriver())) return failWithoutWindow("no display could be reached");
    if (hooks != nullptr) hooks->beforeWindowOpens();
    if (!window.open()) return failWithoutWindow(SDL_GetError());
    watchDisplayConnection(window.window());
    running = true;

    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    setWindowIcon(window.window(), resolveAssetPath("Data/icon.png"));
    // Controllers are welcome, not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllers.openAll();
    window.setEventHook([](const SDL_Event& event) { backend().take(event); });
    // No audio device is no reason to stop: the game is then silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audio.open();
    // In the page the music may come after the title (packaging/web/page.js).
    if (fileComing(audio.followedMusic())) {
        musicWait.expect();
        audio.musicComing(true);
    }
    if (TTF_Init() == 0) text.open();
    reseedFromClock();
    if (hooks != nullptr) hooks->started();
    return true;
}

int SdlBackend::present() {
    if (hooks != nullptr) hooks->beforePresent(window.renderer());
    const int result = window.present();
    if (hooks != nullptr) hooks->afterPresent();
    window.presented();
    if (!shownOnce) {
        shownOnce = true;
        announceFirstFrame();
    }
    return result;
}

void SdlBackend::reseed(std::uint64_t newSeed) {
    seed = newSeed;
    random.reseed(newSeed);
}

void SdlBackend::reseedFromClock() { reseed(clockSeed()); }

GameKeys SdlBackend::heldKeys() const {
    int count = 0;
    const Uint8* state = running ? SDL_GetKeyboardState(&count) : nullptr;
    KeyboardState keys{};
    fillKeyboardState(state, count, keys);
    GameKeys held = keyboardGameKeys(keys, bindings, menuScreen, enterWithAlt);
    // A controller presses the same keys, so it obeys the same hold counts.
    controllers.pressGameKeys(held);
    return held;
}

void SdlBackend::readFrameKeys() {
    const std::optional<GameKeys> kept = musicWait.takeKeys();
    if (kept) {
        frameKeys = *kept;
        return;
    }
    frameKeys = heldKeys();
    frameKeys.add(touch.gestures().nextFrame());
}

TouchView SdlBackend::currentTouchView() const {
    int width = 0;
    int height = 0;
    if (window.renderer() != nullptr) SDL_GetRendererOutputSize(window.renderer(), &width, &height);
    return touchView(width, height, fitPicture(width, height, SdlWindow::kWidth, SdlWindow::kHeight),
                     pageCssPixelsPerPixel(width));
}

bool SdlBackend::waitingForMusic() {
    if (!musicWait.coming()) return false;
    if (fileComing(audio.followedMusic())) return musicWait.holding();
    audio.musicComing(false);
    if (musicWait.arrived()) {
        showMusicWait(false);
        window.restartPacing();
    }
    return false;
}

bool SdlBackend::holdForMusic() {
    if (!musicWait.coming()) return false;
    // While the music comes the frame's keys are read as it falls due, the
    // touch screen's press with them, and kept for it.
    GameKeys keys = heldKeys();
    keys.add(touch.gestures().nextFrame());
    if (!musicWait.holds(keys, menuScreen)) return false;
    showMusicWait(true);
    return true;
}

void SdlBackend::take(const SDL_Event& event) {
    KeyPress press;
    if (event.type == SDL_KEYDOWN) {
        if (!keyPressOf(event.key, press)) return;
        presses.push(press);
        // Alt may well be let go before Enter: the whole press is the switch.
        if ((press.key == key::kReturn || press.key == key::kNumpadEnter) && !press.repeat) enterWithAlt = press.alt;
        return;
    }
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) {
        const bool cancelled = event.type == SDL_FINGERUP && pageCancelledTouch(event.tfinger.fingerId);
        if (touch.handle(event.tfinger, currentTouchView(), cancelled, press)) presses.push(press);
        return;
    }
    press.button = controllers.handle(event);
    if (press.button != Button::None) presses.push(press);
}

SdlBackend& backend() {
    static SdlBackend* const instance = new SdlBackend();
    return *instance;
}

}  // namespace platform::sdl
