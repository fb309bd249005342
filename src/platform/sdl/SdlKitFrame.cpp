// The window and frame-loop functions of the kit, on SDL.

#include "platform/Kit.h"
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
    // A frame that would start a game before its music is in (the page
    // downloads it after the title) waits for it, with the keys it had.
    if (kit.waitingForMusic()) return false;
    if (!kit.window.frameDue(kit.musicTiming.heardFrames())) return false;
    return !kit.holdForMusic();
}

bool clearScreen() {
    sdl::SdlBackend& kit = backend();
    // A frame that is not shown draws nothing (setPresenting, catching up).
    return !kit.drawing() || kit.window.clear() == 0;
}

bool flipScreen() {
    sdl::SdlBackend& kit = backend();
    // From the first flip on sounds may be heard (while frames are).
    kit.audio.unmute();
    // Music started in this frame: the frames count from it to follow it,
    // and this one is shown when the music is first heard.
    if (kit.musicTiming.takeStart()) {
        kit.window.startMusic();
        if (kit.presenting) kit.window.awaitMusicHeard([&kit] { return kit.musicTiming.heardFrames(); });
    }
    // Not presenting (fast-forward): the frame is dropped unseen and the
    // next starts at once.
    if (!kit.presenting) {
        kit.window.countUnpacedFrame();
        return kit.window.discard() == 0;
    }
    // A frame catching up with the music runs unseen.
    const int result = kit.window.showsFrame() ? kit.present() : kit.window.discard();
    kit.window.waitForNextFrame(kit.musicTiming.heardFrames());
    return result == 0;
}

void windowClientSize(int& width, int& height) {
    width = sdl::SdlWindow::kWidth;
    height = sdl::SdlWindow::kHeight;
}

}  // namespace platform
