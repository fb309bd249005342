// The window and frame-loop functions of the kit, on SDL.

#include "platform/Kit.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StartupReport.h"

namespace platform {

using sdl::backend;

int setWindowTitle(const char* title) {
    backend().window.setTitle(title);
    return 0;
}

int setWindowedMode(int windowed) { return windowed == 1 ? 0 : -1; }

int initKit() {
    backend().start();
    return 0;
}

int setDrawTarget(int target) { return target == kBackBuffer ? 0 : -1; }

int processMessages() {
    sdl::SdlBackend& kit = backend();
    kit.window.pollEvents();
    if (kit.scripted.feed != nullptr) {
        // A scripted run never pauses; its frames end with the script.
        return kit.window.activity().closed() || !kit.scripted.nextFrame() ? -1 : 0;
    }
    if (kit.window.activity().paused()) {
        kit.audio.pauseAll();
        kit.window.waitWhilePaused();
        kit.audio.resumeAll();
    }
    return kit.window.activity().closed() ? -1 : 0;
}

int clearScreen() { return backend().window.clear(); }

int flipScreen() {
    sdl::SdlBackend& kit = backend();
    if (!kit.scripted.capturePath.empty()) {
        sdl::saveRendererPng(kit.window.renderer(), sdl::SdlWindow::kWidth, sdl::SdlWindow::kHeight,
                             kit.scripted.capturePath, kit.scripted.captureError);
        kit.scripted.capturePath.clear();
    }
    const int result = kit.window.present();
    sdl::noteFramePresented();
    // Start-up has been shown: from now on sounds are heard.
    kit.audio.unmute();
    return result;
}

int windowClientSize(int* width, int* height) {
    if (width != nullptr) *width = sdl::SdlWindow::kWidth;
    if (height != nullptr) *height = sdl::SdlWindow::kHeight;
    return 0;
}

}  // namespace platform
