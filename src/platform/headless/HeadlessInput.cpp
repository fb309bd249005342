// Keyboard and random numbers of the headless backend.

#include "platform/Kit.h"
#include "platform/ScanCodes.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

GameKeys readGameKeys() {
    const auto& s = state();
    return s.fedKeys != nullptr ? *s.fedKeys : gameKeysOf(s.keys, s.bindings);
}

int randomInt(int max) {
    auto& s = state();
    const int result = (s.generator != nullptr ? *s.generator : s.random).uniform(max);
    if (s.options.record) s.recording.randoms.push_back({max, result});
    return result;
}

// No controllers without a window: nothing to switch.
void setMenuScreen(bool /*menu*/) {}

}  // namespace platform
