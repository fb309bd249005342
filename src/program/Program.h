#pragma once
// The program's start-up and its frame loop, one frame at a time, so that the
// real entry, the replay tool and the tests all drive the same code.

#include <array>
#include <cstddef>

#include "core/HandLayout.h"
#include "draw/Picture.h"
#include "field/PlayField.h"
#include "rules/FrameEvents.h"
#include "rules/Game.h"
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
/// Others read it through the const queries below; only its own steps
/// change it.
class Program {
public:
    /// Slots for the additions, called in this order.
    static constexpr std::size_t kAdditionSlots = 5;
    using Additions = std::array<ScreenAdditions*, kAdditionSlots>;

    /// Nothing opened yet; `startUp` opens the window.
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Opens the window and prepares every scene; the title is silent. False
    /// when the window could not be opened or the first flip failed: then no
    /// frame may run.
    bool startUp();
    /// Runs one frame: messages, clear, the scene's work, the additions,
    /// flip. False once the loop must end (window closed or the screen
    /// failed).
    bool runFrame();
    /// Sets up the end screens anew and starts a game; the next frame plays.
    void startGame();
    /// Puts `addition` (null for none) in slot `slot` (0 to 4): it is called
    /// after every frame's scene, after those of the slots before it.
    void setAddition(std::size_t slot, ScreenAdditions* addition) { additions_.at(slot) = addition; }

    /// The additions, slot by slot; all null for the game alone.
    const Additions& additions() const { return additions_; }
    /// False until `startUp` has opened the window.
    bool windowOpened() const { return windowOpened_; }
    /// The scene the next frame runs.
    Scene scene() const { return scene_; }
    /// The game being played, or the last one played (shown under the end
    /// screens).
    const rules::Game& game() const { return field_.game(); }
    /// What the rules did in this frame, the frame in which a game ends
    /// included; nothing in a frame in which they did not run.
    const rules::FrameEvents& frameEvents() const { return events_; }
    /// The play field: where its cells and its panel stand on screen.
    const PlayField& field() const { return field_; }
    /// The title's picture.
    const Picture& titlePicture() const { return title_.image; }
    /// The picture an end screen shows over the field: the game-over picture,
    /// or the cleared notification while it shows; null elsewhere and once
    /// the cleared picture covers the window.
    const Picture* endPicture() const;
    /// Frames the game-over screen has been shown.
    int gameOverFrames() const { return gameOver_.frames; }
    /// Frames the cleared notification has been shown (stops at its length).
    int noticeFrames() const { return cleared_.noticeFrames; }
    /// Frames the cleared picture has been shown.
    int clearFrames() const { return cleared_.clearFrames; }

private:
    friend struct ::HandLayout<Program>;

    void runScene();

    Scene scene_ = Scene::Title;
    /// The play field: played in the play scene, shown under the end screens.
    PlayField field_;
    /// The four scenes; the last three share the field.
    TitleScene title_;
    PlayScene play_{field_};
    GameOverScene gameOver_{field_};
    ClearedScene cleared_{field_};
    bool windowOpened_ = false;
    Additions additions_{};
    rules::FrameEvents events_;
};
