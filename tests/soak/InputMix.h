#pragma once
// The keys the soak presses: like a person at the title and the end
// screens, and in each game one of several players, from a random key
// masher to a planning player that clears the game.

#include <array>
#include <cstdint>

#include "../ScriptedPlayer.h"
#include "SoakRandom.h"
#include "program/Program.h"
#include "platform/ScanCodes.h"

namespace soak {

/// How one game is played.
enum class Style {
    Masher,    ///< random presses, taps and holds of the game's keys and now and then any key
    Strong,    ///< the planning player, valuing squares highly: aims to clear
    Survivor,  ///< the planning player, valuing squares little and never dropping: plays until the time runs out
    Sloppy,    ///< a middling planning player with random presses mixed in
    Idle,      ///< no keys: pieces pile up under the spawn column
};

/// Name of a style for reports.
const char* styleName(Style style);

/// One key that goes down now and then and stays down for a while.
struct Presser {
    int code = 0;
    int meanGap = 1;  ///< mean frames between presses
    int heldFor = 0;  ///< frames it stays down from now on

    /// Holds the key in `keys` when it is down this frame.
    void step(SoakRandom& random, platform::KeyboardState& keys);
};

/// Chooses the keys of every frame from what the program shows.
class InputMix {
public:
    /// Keys drawn from `seed`; the first game gets the style at `firstStyle`
    /// of the rotation, later games the following ones.
    InputMix(std::uint64_t seed, int firstStyle);
    /// The keys to hold during the next frame of `program`.
    platform::KeyboardState keysFor(const Program& program);
    /// The style of the game being played (the last one, between games).
    Style style() const { return style_; }

private:
    void startGame();
    void mash(platform::KeyboardState& keys);

    SoakRandom random_;
    int nextStyle_;
    Style style_ = Style::Masher;
    tessellux_test::ScriptedPlayer player_;
    int noiseOneIn_ = 0;    // Sloppy: one frame in this many gets random presses
    std::array<Presser, 5> gameKeys_{};
    Presser z_{};
    int strayOneIn_ = 0;
    Scene lastScene_ = Scene::Title;
};

}  // namespace soak
