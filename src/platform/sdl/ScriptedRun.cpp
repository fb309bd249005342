/*
 * Takes one frame of keys per call; the first failure, a null feed included, latches `ended`.
 */
#include "platform/sdl/ScriptedRun.h"

namespace platform::sdl {

bool ScriptedRun::nextFrame() {
    if (!ended && feed != nullptr && feed->nextFrame(keys)) return true;
    ended = true;
    keys.fill(0);
    return false;
}

}  // namespace platform::sdl
