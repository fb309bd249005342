// Keyboard and random numbers of the headless backend.

#include "platform/Kit.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

int readAllKeys(KeyboardState& keys) {
    keys = state().keys;
    return 0;
}

int randomInt(int max) {
    auto& s = state();
    const int result = s.random.uniform(max);
    if (s.options.record) s.recording.randoms.push_back({max, result});
    return result;
}

// No controllers without a window: nothing to switch.
int setMenuScreen(bool /*menu*/) { return 0; }

}  // namespace platform
