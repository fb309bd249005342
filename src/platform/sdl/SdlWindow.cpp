#include "platform/sdl/SdlWindow.h"

#include <chrono>
#include <thread>

#include <SDL_events.h>
#include <SDL_joystick.h>
#include <SDL_keyboard.h>
#include <SDL_timer.h>

#include "platform/sdl/DesktopScale.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Scaling.h"

namespace platform::sdl {
namespace {

constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// A frame that the display's own vertical blank has already held back to
// within this much of its time is not delayed further.
constexpr auto kVsyncTolerance = std::chrono::milliseconds(2);
// How often a paused game with a joystick plugged in looks for events.
constexpr Uint32 kPausedPollMilliseconds = 50;
// How often a menu waiting for a key with a joystick plugged in looks: a
// button press answers within a frame.
constexpr Uint32 kMenuPollMilliseconds = 16;

}  // namespace

SdlWindow::SdlWindow() : pacer_(kFramePeriod, kVsyncTolerance) {}

void SdlWindow::setTitle(const char* title) {
    title_ = title != nullptr ? title : "";
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlWindow::open() {
    if (renderer_ != nullptr) return true;
    if (window_ == nullptr) {
        // 640 x 480 in the desktop's units; on a high-density display the
        // picture is drawn at the window's full pixel resolution. Where the
        // desktop does not size the window itself (X11), scaleForDesktop does.
        // In the browser the canvas keeps 640 x 480 pixels; the page scales it.
        const Uint32 sizing = kInBrowser ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_SHOWN | sizing);
        if (window_ == nullptr) return false;
        if (!kInBrowser) scaleForDesktop();
    }
    renderer_ = createGameRenderer(window_);
    if (renderer_ == nullptr) return false;
    // The game draws in 640 x 480 pixels whatever size the window is shown
    // at: into a screen of its own, scaled when presented.
    // In the window's own pixel format, so that a renderer drawing in
    // software presents it by copying memory.
    Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (SDL_BITSPERPIXEL(format) != 32 || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_ISPIXELFORMAT_FOURCC(format)) {
        format = SDL_PIXELFORMAT_ARGB8888;
    }
    screen_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (screen_ == nullptr || SDL_SetRenderTarget(renderer_, screen_) != 0) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        screen_ = nullptr;
        return false;
    }
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    if (known) {
        // The largest texture, for the enlarged screen; zero: no limit named.
        const int widest = info.max_texture_width > 0 ? info.max_texture_width : 16384;
        const int tallest = info.max_texture_height > 0 ? info.max_texture_height : 16384;
        maxTextureSide_ = std::min(widest, tallest);
    }
    // Presents held for the display's vertical blank: frames are started so
    // that they land on the refresh nearest their time.
    if (known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0) {
        SDL_DisplayMode mode;
        const int hertz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        pacer_.setDisplayRefresh(std::chrono::nanoseconds(1'000'000'000 / hertz));
    }
    // The game reads keys only; no input method should pop up.
    SDL_StopTextInput();
    return true;
}

void SdlWindow::scaleForDesktop() {
    const int wanted = desktopScale(window_);
    if (wanted <= 1) return;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
    const int scale = fittingScale(wanted, kWidth, kHeight, usable.w, usable.h);
    if (scale <= 1) return;
    SDL_SetWindowSize(window_, kWidth * scale, kHeight * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::toggleFullscreen() { setFullscreen(!fullscreen()); }

void SdlWindow::setFullscreen(bool fullscreen) {
    if (kInBrowser || window_ == nullptr) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::handle(const SDL_Event& event) {
    activity_.handle(event);
    // The page has its own fullscreen button, and the browser its F11.
    if (!kInBrowser && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Scancode key = event.key.keysym.scancode;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER))) {
            toggleFullscreen();
        }
    }
    if (hook_ != nullptr) hook_(event);
}

void SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
}

bool SdlWindow::nextEvent(SDL_Event& event, Uint32 pollMilliseconds) {
    // While a joystick is open SDL waits by looking for events every
    // millisecond; the game looks less often.
    while (SDL_NumJoysticks() > 0) {
        if (SDL_PollEvent(&event) != 0) return true;
        SDL_Delay(pollMilliseconds);
    }
    // A failing event queue ends the wait rather than hanging the game.
    return SDL_WaitEvent(&event) != 0;
}

void SdlWindow::waitForEvents() {
    SDL_Event event;
    if (!kInBrowser && nextEvent(event, kMenuPollMilliseconds)) handle(event);
    pollEvents();
}

void SdlWindow::waitWhilePaused() {
    if (!activity_.paused()) return;
    SDL_Event event;
    while (activity_.paused()) {
        if (!nextEvent(event, kPausedPollMilliseconds)) break;
        handle(event);
        // Take in whatever else is queued: it may pause the game again.
        if (!activity_.paused()) pollEvents();
    }
    pacer_.restart();
}

int SdlWindow::clear() {
    if (renderer_ == nullptr) return -1;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return SDL_RenderClear(renderer_) == 0 ? 0 : -1;
}

int SdlWindow::discard() {
    if (renderer_ == nullptr) return -1;
    return SDL_RenderFlush(renderer_) == 0 ? 0 : -1;
}

SDL_Texture* SdlWindow::prescaled(int multiple) {
    if (multiple == prescaledMultiple_) return prescaled_;
    if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(screen_, &format, nullptr, nullptr, nullptr);
    prescaled_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, kWidth * multiple, kHeight * multiple);
    // A failure is not tried again until the multiple changes.
    prescaledMultiple_ = multiple;
    if (prescaled_ != nullptr) {
        SDL_SetTextureBlendMode(prescaled_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    return prescaled_;
}

int SdlWindow::present() {
    if (renderer_ == nullptr) return -1;
    // The game's screen goes to the window's pixels, scaled, on black.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Presentation plan = planPresentation(outputWidth, outputHeight, kWidth, kHeight, maxTextureSide_);
    const SDL_Rect destination{plan.destination.x, plan.destination.y, plan.destination.w, plan.destination.h};
    // Between whole multiples: enlarged with sharp pixels first, then
    // filtered down to the window (without the enlargement, filtered from
    // the screen itself).
    SDL_Texture* source = screen_;
    SDL_SetTextureScaleMode(screen_, plan.smooth && plan.prescale == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (plan.prescale > 1) {
        if (SDL_Texture* larger = prescaled(plan.prescale);
            larger != nullptr && SDL_SetRenderTarget(renderer_, larger) == 0) {
            SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = larger;
        } else {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
        }
    }
    // Black bars where the picture leaves the window uncovered.
    if (plan.bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, source, nullptr, &destination);
    // SDL queues the drawing and runs it at the present: it runs now, so
    // that the pacer learns how long a frame takes to draw.
    SDL_RenderFlush(renderer_);
    lastDrawn_ = FramePacer::Clock::now();
    pacer_.presenting(lastDrawn_);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, screen_);
    return 0;
}

void SdlWindow::waitForNextFrame(std::optional<double> musicFrames) {
    if (!paced_) return;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::time_point wake = pacer_.wakeTime(now, musicFrames);
    if (wake > now) std::this_thread::sleep_until(wake);
    lastWoken_ = FramePacer::Clock::now();
}

}  // namespace platform::sdl
