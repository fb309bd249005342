// The sound functions of the kit, on SDL_mixer.

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/RegularFile.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

using sdl::backend;

SoundHandle loadSound(const char* path, int buffers, int /*unused*/) {
    if (path == nullptr) return -1;
    // Only a regular file is opened: a named pipe would block the game.
    const std::string file = resolveAssetPath(path);
    if (!isRegularFile(file)) return -1;
    return backend().audio.load(file, buffers);
}

int playSound(SoundHandle handle, int mode, int /*fromStart*/) { return backend().audio.play(handle, mode); }

int stopSound(SoundHandle handle) { return backend().audio.stop(handle); }

int setSoundVolume(int volume, SoundHandle handle) { return backend().audio.setVolume(handle, volume); }

int deleteAllSounds(int /*unused*/) { return backend().audio.deleteAll(); }

}  // namespace platform
