// The keyboard and random-number functions of the kit, on SDL.

#include <SDL_keyboard.h>

#include "platform/Kit.h"
#include "platform/sdl/ScanCodeMap.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

int readAllKeys(KeyboardState& keys) {
    const sdl::ScriptedRun& scripted = sdl::backend().scripted;
    if (scripted.feed != nullptr) {
        keys = scripted.keys;
        return 0;
    }
    int count = 0;
    const Uint8* state = sdl::backend().running ? SDL_GetKeyboardState(&count) : nullptr;
    sdl::fillKeyboardState(state, count, keys);
    // A controller presses the same keys, so it obeys the same hold counts.
    sdl::backend().controllers.pressKeys(keys);
    return 0;
}

int randomInt(int max) { return sdl::backend().random.uniform(max); }

int setMenuScreen(bool menu) {
    sdl::backend().controllers.setStartIsZ(menu);
    return 0;
}

}  // namespace platform
