// The keyboard and random-number functions of the kit, on SDL.

#include "platform/Kit.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

GameKeys readGameKeys() {
    const sdl::SdlBackend& kit = backend();
    if (kit.fedKeys != nullptr) return *kit.fedKeys;
    if (kit.hooks != nullptr && kit.hooks->feedsKeys()) return kit.hooks->keys();
    // Read once in the frame's processMessages, so that every call of the
    // frame, and one after its work, gives the keys it played with.
    return kit.frameKeys;
}

int randomInt(int max) {
    sdl::SdlBackend& kit = backend();
    return (kit.generator != nullptr ? *kit.generator : kit.random).uniform(max);
}

void setMenuScreen(bool menu) {
    sdl::SdlBackend& kit = backend();
    kit.menuScreen = menu;
    kit.controllers.setStartConfirms(menu);
}

}  // namespace platform
