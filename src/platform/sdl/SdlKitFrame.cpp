// The window and frame-loop functions of the kit, on SDL.

#include "platform/Kit.h"
#include "platform/sdl/ScreenCapture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/StartupReport.h"

namespace platform {

using sdl::backend;

bool initKit(const char* caption) {
    sdl::SdlBackend& kit = backend();
    kit.window.setTitle(caption);
    return kit.start();
}

bool processMessages() {
    sdl::SdlBackend& kit = backend();
    kit.window.pollEvents();
    if (kit.scripted.feed != nullptr) {
        // A scripted run never pauses; its frames end with the script.
        return !kit.window.activity().closed() && kit.scripted.nextFrame();
    }
    if (kit.window.activity().paused()) {
        kit.audio.pauseAll();
        kit.window.waitWhilePaused();
        kit.audio.resumeAll();
    }
    return !kit.window.activity().closed();
}

bool clearScreen() { return backend().window.clear() == 0; }

bool flipScreen() {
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
    return result == 0;
}

void windowClientSize(int& width, int& height) {
    width = sdl::SdlWindow::kWidth;
    height = sdl::SdlWindow::kHeight;
}

}  // namespace platform
