// Sounds of the headless backend: no audio device. A file is accepted when
// its header looks like WAV, Ogg or MP3; playing only marks the sound as
// playing and, when recording is on, appends the call to the record. Each
// file keeps one handle: `deleteAllSounds` releases it until the file is
// loaded again, which gives the same handle back without reading the file.

#include <algorithm>
#include <utility>

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/HeadlessState.h"
#include "platform/headless/SoundHeader.h"

namespace platform {

namespace detail = headless::detail;
using headless::SoundCall;

SoundHandle loadSound(const char* path) {
    if (path == nullptr) return -1;
    auto& s = detail::state();
    detail::FileKey key{resolveAssetPath(path), path};
    SoundHandle handle = -1;
    if (const auto known = s.soundHandles.find(key); known != s.soundHandles.end()) {
        handle = known->second;
    } else {
        // A file that cannot be read is tried again on its next load.
        if (!headless::fileLooksLikeSound(key.first)) return -1;
        s.sounds.push_back({.file = s.paths.intern(path)});
        handle = static_cast<SoundHandle>(s.sounds.size());
        s.soundHandles.emplace(std::move(key), handle);
    }
    // Every load leaves the sound loaded at full volume; plays go on.
    detail::Sound& sound = s.sounds[static_cast<std::size_t>(handle) - 1];
    sound.loaded = true;
    sound.volume = 255;
    return handle;
}

void playSound(SoundHandle handle, PlayMode mode) {
    detail::Sound* sound = detail::findSound(handle);
    detail::recordSound(SoundCall::Kind::Play, sound == nullptr ? nullptr : sound->file, static_cast<int>(mode));
    if (sound != nullptr) sound->playing = true;
}

void stopSound(SoundHandle handle) {
    detail::Sound* sound = detail::findSound(handle);
    detail::recordSound(SoundCall::Kind::Stop, sound == nullptr ? nullptr : sound->file, 0);
    if (sound != nullptr) sound->playing = false;
}

void setSoundVolume(SoundHandle handle, int volume) {
    detail::Sound* sound = detail::findSound(handle);
    if (sound != nullptr) sound->volume = std::clamp(volume, 0, 255);
}

void deleteAllSounds() {
    auto& s = detail::state();
    detail::recordSound(SoundCall::Kind::DeleteAll, nullptr, 0);
    for (detail::Sound& sound : s.sounds) {
        sound.playing = false;
        sound.loaded = false;
    }
}

}  // namespace platform
