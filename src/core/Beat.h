#pragma once
// The beat the whole game keeps.

/// Frames in one beat of the game's music: 120 beats a minute at 60 frames a
/// second. The Timeline moves one column a beat, the frame pacer keeps the
/// frames on the music's beats, and the screen's pulses breathe with them.
inline constexpr int kFramesPerBeat = 30;
