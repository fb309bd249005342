// The window and frame loop of the headless backend: there is no window, the
// frames come from the key script, and nothing waits.

#include "platform/Kit.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

int setWindowTitle(const char* title) {
    state().windowTitle = title == nullptr ? "" : title;
    return 0;
}

int setWindowedMode(int windowed) {
    state().windowedMode = windowed;
    return 0;
}

int initKit() { return 0; }

int setDrawTarget(int target) {
    state().drawTarget = target;
    return 0;
}

int processMessages() {
    auto& s = state();
    if (s.closed) return -1;
    if (s.closeRequested || (s.options.keys != nullptr && !s.options.keys->nextFrame(s.keys))) {
        // Once closed, always closed: no key is held and no frame starts.
        s.closed = true;
        s.keys.fill(0);
        return -1;
    }
    ++s.frames;
    return 0;
}

int clearScreen() { return 0; }

int flipScreen() {
    ++state().flips;
    return 0;
}

int windowClientSize(int* width, int* height) {
    if (width != nullptr) *width = 640;
    if (height != nullptr) *height = 480;
    return 0;
}

}  // namespace platform
