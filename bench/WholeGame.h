#pragma once
// One whole game of 50 sweeps on the headless backend, recording off, played
// by the tests' computer player: the benchmarks' and the instruction count's
// common workload.

#include <cstdint>

#include "FieldData.h"
#include "ScriptedPlayer.h"
#include "field/PlayField.h"
#include "scenes/KitRandom.h"
#include "platform/headless/Headless.h"

namespace tessellux_bench {

/// Resets the headless backend (seed 1, no key script, recording off), as
/// every game of the workload starts.
inline void resetBackend() { platform::headless::reset({.seed = 1, .keys = nullptr, .record = false}); }

/// Resets the backend and starts a game on `field` (built once, as in the
/// program) from the test pictures, which must be the asset root. The reset
/// forgets the loaded files, so this decodes the pictures again.
inline void startFreshGame(PlayField& field) {
    resetBackend();
    tessellux_test::startGame(field);
}

/// Plays the started game on `field` to its end as the play scene does
/// (step, sounds, picture), `player` deciding every frame's keys. Returns the
/// frames played.
inline std::int64_t playToTheEnd(PlayField& field, tessellux_test::ScriptedPlayer& player) {
    KitRandom random;
    std::int64_t frames = 0;
    while (!field.game().gameOver()) {
        field.sounds().play(field.update(player.keysFor(field.game()), random));
        field.draw();
        ++frames;
    }
    return frames;
}

}  // namespace tessellux_bench
