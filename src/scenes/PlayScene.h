#pragma once
// The play scene: the game step, its sounds and its picture.

#include <vector>

#include "draw/Geometry.h"
#include "field/PlayField.h"
#include "platform/Kit.h"
#include "rules/FieldSize.h"
#include "rules/FrameEvents.h"
#include "rules/RuleConstants.h"
#include "scenes/KitRandom.h"
#include "scenes/Scene.h"

/// Runs the game on the play field, which the end screens then show.
class PlayScene {
public:
    /// The field the game is played on: 16 x 12 cells from (20, 110).
    static constexpr rules::FieldSize kFieldSize{rules::kFieldColumns, rules::kFieldRows};
    static constexpr Point kFieldOrigin{20, 110};

    /// The seven cell pictures in CellKind order, loaded once by `setUp`.
    std::vector<platform::GraphicHandle> fieldImages;

    explicit PlayScene(PlayField& field) : field_(field) {}

    /// Loads the cell pictures; once, at start-up.
    void setUp();
    /// Starts a game on the field, the music with it.
    void startGame();
    /// One frame of play: keys, the game step and its sounds, the picture;
    /// `events` takes what the step did. Hands over to the game-over or the
    /// cleared scene when the game ends (cleared wins when both happen at
    /// once), the music stopped.
    Scene run(rules::FrameEvents& events);

private:
    PlayField& field_;
    KitRandom random_;
};
