#include "platform/sdl/SdlWindow.h"

#include <chrono>
#include <thread>

#include <SDL_events.h>
#include <SDL_keyboard.h>

namespace platform::sdl {
namespace {

constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// A frame that the display's own vertical blank has already held back to
// within this much of its time is not delayed further.
constexpr auto kVsyncTolerance = std::chrono::milliseconds(2);

}  // namespace

SdlWindow::SdlWindow() : pacer_(kFramePeriod, kVsyncTolerance) {}

void SdlWindow::setTitle(const char* title) {
    title_ = title != nullptr ? title : "";
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlWindow::open() {
    if (renderer_ != nullptr) return true;
    if (window_ == nullptr) {
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_SHOWN);
        if (window_ == nullptr) return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return false;
    // The game draws in 640 x 480 pixels whatever size the window is shown at.
    SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The game reads keys only; no input method should pop up.
    SDL_StopTextInput();
    return true;
}

void SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) activity_.handle(event);
}

void SdlWindow::waitWhilePaused() {
    if (!activity_.paused()) return;
    SDL_Event event;
    while (activity_.paused()) {
        // A failing event queue ends the pause rather than hanging the game.
        if (SDL_WaitEvent(&event) == 0) break;
        activity_.handle(event);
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

int SdlWindow::present() {
    if (renderer_ == nullptr) return -1;
    SDL_RenderPresent(renderer_);
    if (!paced_) return 0;
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    const FramePacer::Clock::time_point wake = pacer_.wakeTime(now);
    if (wake > now) std::this_thread::sleep_until(wake);
    return 0;
}

}  // namespace platform::sdl
