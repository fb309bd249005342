/*
 * Loads the sounds of play and turns one frame's events into playback; `load` must run before
 * `play`, which uses its handles.
 */
#include "field/FieldSounds.h"

void FieldSounds::load() {
    music = platform::loadSound(kMusicFile);
    land = platform::loadSound("Data/land.wav");
    vanish = platform::loadSound("Data/vanish.wav");
    square = platform::loadSound("Data/square.mp3");
}

void FieldSounds::play(const rules::FrameEvents& events) const {
    if (events.pieceLocked) platform::playSound(land, platform::PlayMode::Once);
    for (int i = 0; i < events.squaresMarked; ++i) platform::playSound(square, platform::PlayMode::Once);
    // Sounds once, whether one block or ten were erased.
    if (events.blocksErased > 0) platform::playSound(vanish, platform::PlayMode::Once);
}
