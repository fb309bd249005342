#pragma once
// The program's start-up and its frame loop, one frame at a time, so that the
// real entry, the replay tool and the tests all drive the same code.

#include <array>

#include "field/PlayField.h"
#include "scenes/ClearedScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/PlayScene.h"
#include "scenes/Scene.h"
#include "scenes/TitleScene.h"

class Program;

/// What a frame draws or sounds over the game's own screens after the
/// scene's work (records, effects): additions to the game, which the
/// "classic" setting keeps from drawing or sounding.
class ScreenAdditions {
public:
    /// Called in every frame after the scene ran, before the flip, visible
    /// or not: an addition may follow the game while it shows nothing.
    virtual void afterScene(const Program& program) = 0;

    /// Whether it draws and sounds; off under the "classic" setting.
    bool visible = true;

protected:
    ~ScreenAdditions() = default;
};

/// Everything the program holds for its whole run, and the loop's steps.
class Program {
public:
    /// The scene the next frame runs.
    Scene scene = Scene::Title;
    /// The play field: played in the play scene, shown under the end screens.
    PlayField field;
    /// The four scenes; the last three share the field.
    TitleScene title;
    PlayScene play{field};
    GameOverScene gameOver{field};
    ClearedScene cleared{field};
    /// False until `startUp` has opened the window.
    bool windowOpened = false;
    /// Drawn over every frame after its scene, in this order; all null for
    /// the game alone.
    std::array<ScreenAdditions*, 4> additions{};

    /// Nothing opened yet; `startUp` opens the window.
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Opens the window and prepares every scene; the title is silent. False
    /// when the window could not be opened or the first flip failed: then no
    /// frame may run.
    bool startUp();
    /// Runs one frame: messages, clear, the scene's work, flip. False once
    /// the loop must end (window closed or the screen failed).
    bool runFrame();
    /// Sets up the end screens anew and starts a game; the next frame plays.
    void startGame();

private:
    void runScene();
};
