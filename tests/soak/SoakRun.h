#pragma once
// The soak: the whole program on the headless backend, frame after frame,
// with every invariant checked after every frame.

#include <cstdint>
#include <string>

#include "Invariants.h"

namespace soak {

/// What to run.
struct SoakOptions {
    /// Fixes every key and every game's random seed.
    std::uint64_t seed = 1;
    /// Frames to run, over as many sessions as that takes.
    std::uint64_t frames = 100'000;
    /// In every game, set the gravity and Timeline call counts forward by
    /// whole periods to just below their wrap (rules::kCounterWrap), at a
    /// random early play frame; nothing else changes, so the game goes on as
    /// before but passes the wrap. Such runs are repeated with the soak, not
    /// the replay tool.
    bool wrap = false;
    /// Stop at this frame of the run as if an invariant had broken (0: never),
    /// to check the reproduction.
    std::uint64_t failAt = 0;
    /// Folder for the key script of a failure.
    std::string folder = ".";
};

/// A session is one program from start-up; it ends at the first title after
/// this many frames, so that a failure's key script stays short.
inline constexpr std::uint64_t kSessionFrames = 30'000;

/// Runs the soak; prints a failure with its reproduction. True when every
/// frame held.
bool runSoak(const SoakOptions& options, Tally& tally, std::uint64_t& sessions);

}  // namespace soak
