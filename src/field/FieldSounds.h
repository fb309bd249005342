#pragma once
// The sounds of play: the music and what the rules' events sound like.

#include "platform/Kit.h"
#include "rules/FrameEvents.h"

/// The play field's four sounds, loaded at every game start.
struct FieldSounds {
    /// The music's file, which the frames follow while it plays.
    static constexpr const char* kMusicFile = "Data/mainBGM.ogg";

    /// "Data/mainBGM.ogg", looped during play.
    platform::SoundHandle music = 0;
    /// "Data/land.wav": a piece locks.
    platform::SoundHandle land = 0;
    /// "Data/vanish.wav": the Timeline erases blocks.
    platform::SoundHandle vanish = 0;
    /// "Data/square.mp3": a square is marked.
    platform::SoundHandle square = 0;

    /// Loads the four files, the music first.
    void load();
    /// Plays what one frame's events sound like, in the order they happened:
    /// the landing, one chime per marked square, the vanishing.
    void play(const rules::FrameEvents& events) const;
};
