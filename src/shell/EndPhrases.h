#pragma once
// A short phrase in the music's key as a game ends: a falling one over the
// game-over screen, a rising one over the cleared screen. The game's music
// has stopped by then; the phrase sounds once as the screen comes.

#include "program/Program.h"
#include "scenes/Scene.h"

/// Plays the phrase of an end screen once, in the frame the program enters
/// it. Invisible (the "classic" setting), it still follows the scenes and
/// plays nothing; a phrase whose file is missing or damaged is silent.
class EndPhrases final : public ScreenAdditions {
public:
    /// The phrases, beside the game's other sounds.
    static constexpr const char* kGameOverFile = "Data/jingleGameOver.wav";
    static constexpr const char* kClearedFile = "Data/jingleCleared.wav";

    void afterScene(const Program& program) override;

private:
    /// The scene of the last frame seen.
    Scene seen_ = Scene::Title;
};
