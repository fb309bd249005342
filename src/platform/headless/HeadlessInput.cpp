// Keyboard and random numbers of the headless backend.

#include "platform/Kit.h"
#include "platform/ScanCodes.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

GameKeys readGameKeys() { return gameKeysOf(state().keys); }

int randomInt(int max) {
    auto& s = state();
    const int result = s.random.uniform(max);
    if (s.options.record) s.recording.randoms.push_back({max, result});
    return result;
}

// No controllers without a window: nothing to switch.
void setMenuScreen(bool /*menu*/) {}

}  // namespace platform
