// The keyboard and random-number functions of the kit, on SDL.

#include <SDL_keyboard.h>

#include "platform/Kit.h"
#include "platform/ScanCodes.h"
#include "platform/sdl/ScanCodeMap.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

GameKeys readGameKeys() {
    const sdl::BackendHooks* hooks = sdl::backend().hooks;
    if (hooks != nullptr && hooks->feedsKeys()) return hooks->keys();
    int count = 0;
    const Uint8* state = sdl::backend().running ? SDL_GetKeyboardState(&count) : nullptr;
    KeyboardState keys{};
    sdl::fillKeyboardState(state, count, keys);
    // A controller presses the same keys, so it obeys the same hold counts.
    sdl::backend().controllers.pressKeys(keys);
    return gameKeysOf(keys);
}

int randomInt(int max) { return sdl::backend().random.uniform(max); }

void setMenuScreen(bool menu) { sdl::backend().controllers.setStartIsZ(menu); }

}  // namespace platform
