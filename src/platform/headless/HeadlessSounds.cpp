// Sounds of the headless backend: no audio device. A file is accepted when
// its header looks like WAV, Ogg or MP3; playing only marks the sound as
// playing and, when recording is on, appends the call to the record.

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/HeadlessState.h"
#include "platform/headless/SoundHeader.h"

namespace platform {

namespace detail = headless::detail;
using headless::SoundCall;

SoundHandle loadSound(const char* path, int /*buffers*/, int /*unused*/) {
    if (path == nullptr || !headless::fileLooksLikeSound(resolveAssetPath(path))) return -1;
    auto& s = detail::state();
    s.sounds.push_back({s.paths.intern(path), 255, false});
    return s.firstSound + static_cast<int>(s.sounds.size()) - 1;
}

int playSound(SoundHandle handle, int mode, int /*fromStart*/) {
    detail::Sound* sound = detail::findSound(handle);
    detail::recordSound(SoundCall::Kind::Play, sound == nullptr ? nullptr : sound->file, mode);
    if (sound == nullptr) return -1;
    sound->playing = true;
    return 0;
}

int stopSound(SoundHandle handle) {
    detail::Sound* sound = detail::findSound(handle);
    detail::recordSound(SoundCall::Kind::Stop, sound == nullptr ? nullptr : sound->file, 0);
    if (sound == nullptr) return -1;
    sound->playing = false;
    return 0;
}

int setSoundVolume(int volume, SoundHandle handle) {
    detail::Sound* sound = detail::findSound(handle);
    if (sound == nullptr) return -1;
    sound->volume = volume;
    return 0;
}

int deleteAllSounds(int /*unused*/) {
    auto& s = detail::state();
    detail::recordSound(SoundCall::Kind::DeleteAll, nullptr, 0);
    s.firstSound += static_cast<int>(s.sounds.size());
    s.sounds.clear();
    return 0;
}

}  // namespace platform
