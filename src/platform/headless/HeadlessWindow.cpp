// The window and frame loop of the headless backend: there is no window, the
// frames come from the key script, and nothing waits.

#include "platform/Kit.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

bool initKit(const char* caption) {
    state().windowTitle = caption == nullptr ? "" : caption;
    return true;
}

bool processMessages() {
    auto& s = state();
    if (s.closed) return false;
    if (s.closeRequested || (s.options.keys != nullptr && !s.options.keys->nextFrame(s.keys))) {
        // Once closed, always closed: no key is held and no frame starts.
        s.closed = true;
        s.keys.fill(0);
        return false;
    }
    ++s.frames;
    return true;
}

// The key script decides when frames end; one is always due.
bool frameDue() { return !state().closed; }

bool clearScreen() { return true; }

bool flipScreen() {
    ++state().flips;
    return true;
}

void windowClientSize(int& width, int& height) {
    width = kScreenWidth;
    height = kScreenHeight;
}

}  // namespace platform
