#pragma once
// The player's mix of music and effects, on top of the game's own volumes.

#include <algorithm>

#include <SDL_mixer.h>

namespace platform::sdl {

/// The player's settings of the mix (ShellKit's `setMix`): the music at one
/// share and every other sound at another, 0..100 each, and the music's
/// mute. It changes only gains: a muted music goes on playing silently.
class SoundMix {
public:
    /// The shares in percent (clamped to 0..100); the music's is 0 while
    /// `musicMuted`.
    constexpr void set(int musicPercent, int effectsPercent, bool musicMuted) {
        musicPercent_ = musicMuted ? 0 : std::clamp(musicPercent, 0, 100);
        effectsPercent_ = std::clamp(effectsPercent, 0, 100);
    }
    /// The mixer's volume (0..128) of the music that the game plays at
    /// `volume` (the mixer's 0..128).
    constexpr int musicVolume(int volume) const { return volume * musicPercent_ / 100; }
    /// The mixer's master volume (0..128), which every sound but the music
    /// stream passes through on top of its own.
    constexpr int effectsVolume() const { return effectsPercent_ * MIX_MAX_VOLUME / 100; }

private:
    int musicPercent_ = 100;
    int effectsPercent_ = 100;
};

}  // namespace platform::sdl
