// The sound functions of the kit, on SDL_mixer.

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/RegularFile.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

SoundHandle loadSound(const char* path) {
    if (path == nullptr) return -1;
    // Only a regular file is opened: a named pipe would block the game.
    const std::string file = resolveAssetPath(path);
    if (!isRegularFile(file)) return -1;
    return backend().audio.load(file);
}

void playSound(SoundHandle handle, PlayMode mode) { backend().audio.play(handle, mode); }

void stopSound(SoundHandle handle) { backend().audio.stop(handle); }

void setSoundVolume(SoundHandle handle, int volume) { backend().audio.setVolume(handle, volume); }

void deleteAllSounds() { backend().audio.deleteAll(); }

}  // namespace platform
