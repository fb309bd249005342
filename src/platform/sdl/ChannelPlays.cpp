#include "platform/sdl/ChannelPlays.h"

#include <algorithm>

namespace platform::sdl {
namespace {

constexpr int kMinimumChannels = 16;

}  // namespace

void ChannelPlays::open() {
    open_ = true;
    reserveChannels(std::max(kMinimumChannels, playsHeld_));
}

void ChannelPlays::addSound(SoundHandle handle) {
    const auto index = static_cast<std::size_t>(handle);
    if (index >= sounds_.size()) sounds_.resize(index + 1);
    if (sounds_[index].reserved) return;
    // Each sound never holds more channels than it has plays, so with this
    // many channels a sound with an idle play always finds a free one.
    sounds_[index].reserved = true;
    playsHeld_ += kSoundPlaysAtOnce;
    reserveChannels(playsHeld_);
}

int ChannelPlays::play(SoundHandle handle, Mix_Chunk* chunk, PlayMode mode, bool paused) {
    auto& plays = sounds_[static_cast<std::size_t>(handle)].plays;
    const int loops = mode == PlayMode::Loop ? -1 : 0;
    Play* slot = nullptr;
    for (Play& play : plays) {
        if (!isPlaying(play, chunk)) play.channel = -1;
        if (play.channel == -1 && slot == nullptr) slot = &play;
    }
    int channel = -1;
    if (slot == nullptr) {
        // Every play is busy: restart the oldest.
        slot = &*std::min_element(plays.begin(), plays.end(),
                                  [](const Play& a, const Play& b) { return a.startedAt < b.startedAt; });
        channel = slot->channel;
        Mix_HaltChannel(channel);
    }
    channel = Mix_PlayChannel(channel, chunk, loops);
    if (channel == -1) {
        slot->channel = -1;
        return -1;
    }
    if (paused) Mix_Pause(channel);
    slot->channel = channel;
    slot->startedAt = ++playCounter_;
    return 0;
}

void ChannelPlays::stop(SoundHandle handle, Mix_Chunk* chunk) {
    for (Play& play : sounds_[static_cast<std::size_t>(handle)].plays) {
        if (isPlaying(play, chunk)) Mix_HaltChannel(play.channel);
        play.channel = -1;
    }
}

void ChannelPlays::haltAll() {
    if (open_) Mix_HaltChannel(-1);
    for (Plays& sound : sounds_) {
        for (Play& play : sound.plays) play.channel = -1;
    }
}

bool ChannelPlays::isPlaying(const Play& play, const Mix_Chunk* chunk) {
    // A channel may since have been taken by another sound.
    return play.channel >= 0 && Mix_Playing(play.channel) != 0 && Mix_GetChunk(play.channel) == chunk;
}

void ChannelPlays::reserveChannels(int needed) {
    if (!open_ || needed <= channels_) return;
    channels_ = Mix_AllocateChannels(std::max(needed, channels_ * 2));
}

}  // namespace platform::sdl
