#pragma once
// What SDL_mixer plays after a seek in a piece of music.

#include <cmath>

namespace platform::sdl {

/// SDL_mixer keeps what it decoded of a piece beyond what it mixed, and plays
/// that first after a seek: the piece is heard from the sample sought only
/// once that is over. Its length in seconds, from `decoded` (where the
/// decoder stands in the piece, Mix_GetMusicPosition; below 0 when not
/// known) and `mixed` (where the mix stands, loops unwrapped) in a piece of
/// `length` seconds; 0 when not known, or too long (over 0.1 s) to be that.
inline double decodedBeyondMix(double decoded, double mixed, double length) {
    if (decoded < 0 || length <= 0) return 0;
    double beyond = std::fmod(decoded - mixed, length);
    if (beyond < 0) beyond += length;
    return beyond <= 0.1 ? beyond : 0;
}

}  // namespace platform::sdl
