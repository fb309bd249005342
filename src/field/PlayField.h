#pragma once
// The play field of one game on screen.

#include <vector>

#include "core/HandLayout.h"
#include "draw/Geometry.h"
#include "draw/Picture.h"
#include "field/CellSprites.h"
#include "field/FieldSounds.h"
#include "field/StatusPanel.h"
#include "platform/Kit.h"
#include "rules/FrameEvents.h"
#include "rules/Game.h"
#include "rules/RandomSource.h"

/// A game's rules with everything that shows and sounds them: the cell
/// pictures, the half-transparent shade under them, the background, the
/// status panel and the sounds. Built once; `start` begins every game.
class PlayField {
public:
    /// Starts a game on a field of `size` cells at `origin` with the cell
    /// pictures `images` (CellKind order, at least seven), drawing the first
    /// piece from `random`, and starts the music. A field narrower than 3
    /// columns or lower than 2 rows, or fewer than seven pictures, is a
    /// programming error (a ProgrammingError with the game's own text),
    /// found before anything changes. Hides the background.
    void start(rules::FieldSize size, Point origin, const std::vector<platform::GraphicHandle>& images,
               rules::RandomSource& random);
    /// Advances the game by one frame with the frame's keys, shows the new
    /// counters on the panel, and returns what happened.
    rules::FrameEvents update(platform::GameKeys keys, rules::RandomSource& random);
    /// Plays what `events` sound like.
    void playSounds(const rules::FrameEvents& events) const { sounds_.play(events); }
    /// Stops the music.
    void stopMusic() const { platform::stopSound(sounds_.music); }
    /// From now on `draw` first draws `picture` at the window's top-left corner.
    void showBackground(platform::GraphicHandle picture) {
        background_ = picture;
        showBackground_ = true;
    }
    /// Draws background, shade, cells and panel as the last update left them.
    void draw();

    /// The rules of the game being played.
    const rules::Game& game() const { return game_; }
    /// One picture per cell.
    const CellSprites& sprites() const { return sprites_; }
    /// The panel right of the field.
    const StatusPanel& status() const { return status_; }
    /// The music and the sounds of the rules' events.
    const FieldSounds& sounds() const { return sounds_; }
    /// "Data/black.bmp", stretched half-transparent over the field.
    const Picture& shade() const { return shade_; }
    /// The cell pictures of the last `start`, in CellKind order.
    const CellSprites::KindImages& kindImages() const { return kindImages_; }
    /// Size of the field in cells.
    rules::FieldSize fieldSize() const { return fieldSize_; }
    /// Screen pixel of the field's top-left corner.
    Point origin() const { return origin_; }
    /// Screen x of the field's right edge and y of its bottom edge.
    int fieldRight() const { return fieldRight_; }
    int fieldBottom() const { return fieldBottom_; }
    /// Whether `draw` draws the background first, and the background picture.
    bool backgroundShown() const { return showBackground_; }
    platform::GraphicHandle background() const { return background_; }

private:
    friend struct ::HandLayout<PlayField>;

    rules::Game game_;
    CellSprites sprites_;
    StatusPanel status_;
    FieldSounds sounds_;
    Picture shade_;
    CellSprites::KindImages kindImages_{};
    rules::FieldSize fieldSize_;
    Point origin_;
    int fieldRight_ = 0;
    int fieldBottom_ = 0;
    bool showBackground_ = false;
    platform::GraphicHandle background_ = 0;
};
