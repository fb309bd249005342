#pragma once
// The program's start-up and its frame loop, one frame at a time, so that the
// real entry, the replay tool and the tests all drive the same code.

#include "app/GameSetup.h"
#include "app/SceneState.h"
#include "app/Title.h"

/// Everything the program holds for its whole run, and the loop's steps.
/// Members are destroyed in reverse: the game's objects first, then the title.
class Program {
public:
    /// The scene the next frame runs.
    SceneState scene = TitleScene;
    /// The title screen, prepared once by `startUp`.
    Title title;
    /// The end screens, the cell pictures and the play field.
    GameSetup game;

    /// False until `startUp` has opened the window.
    bool windowOpened = false;

    /// Opens the window and prepares every object. False when no window
    /// could be opened (`windowOpened` stays false; the reason is on
    /// standard error) or when the first flip failed: then no frame may run.
    bool startUp();
    /// Runs one frame: messages, clear, the scene's work, flip. False once
    /// the loop must end (window closed or the screen failed).
    bool runFrame();

private:
    void runScene();
    void titleScene();
};
