// The window and frame-loop functions of the kit, on SDL.

#include "platform/Kit.h"
#include "platform/sdl/BrowserPage.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;
using HoldReason = sdl::SdlAudio::HoldReason;

bool initKit(const char* caption) {
    sdl::SdlBackend& kit = backend();
    kit.window.setTitle(caption);
    return kit.start();
}

bool processMessages() {
    sdl::SdlBackend& kit = backend();
    kit.window.pollEvents();
    kit.audio.settle();
    if (kit.hooks != nullptr && kit.hooks->feedsKeys()) {
        // A run fed by the hooks never pauses; its frames end with theirs.
        return !kit.window.activity().closed() && kit.hooks->nextFrame();
    }
    if (kit.waitWhileInactive && kit.window.activity().paused() && kit.window.canWait()) {
        kit.audio.hold(HoldReason::Inactive, true);
        kit.window.waitWhilePaused();
        kit.audio.hold(HoldReason::Inactive, false);
    }
    kit.readFrameKeys();
    return !kit.window.activity().closed();
}

bool frameDue() {
    sdl::SdlBackend& kit = backend();
    kit.window.pollEvents();
    kit.audio.settle();
    if (kit.waitWhileInactive && kit.window.activity().paused()) {
        if (!kit.pausedBetweenFrames) kit.audio.hold(HoldReason::Inactive, true);
        kit.pausedBetweenFrames = true;
        return false;
    }
    if (kit.pausedBetweenFrames) {
        kit.pausedBetweenFrames = false;
        kit.audio.hold(HoldReason::Inactive, false);
        kit.window.restartPacing();
    }
    return kit.window.frameDue();
}

bool clearScreen() {
    sdl::SdlBackend& kit = backend();
    // A frame that is not presented draws nothing (setPresenting).
    return !kit.presenting || kit.window.clear() == 0;
}

bool flipScreen() {
    sdl::SdlBackend& kit = backend();
    // From the first flip on sounds may be heard (while frames are).
    kit.audio.unmute();
    // Not presenting: the frame is dropped unseen and the next starts at once.
    if (!kit.presenting) return kit.window.discard() == 0;
    if (kit.hooks != nullptr) kit.hooks->beforePresent(kit.window.renderer());
    const int result = kit.window.present();
    if (kit.hooks != nullptr) kit.hooks->afterPresent();
    if (!kit.shownOnce) {
        kit.shownOnce = true;
        sdl::announceFirstFrame();
    }
    return result == 0;
}

void windowClientSize(int& width, int& height) {
    width = sdl::SdlWindow::kWidth;
    height = sdl::SdlWindow::kHeight;
}

}  // namespace platform
