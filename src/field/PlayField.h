#pragma once
// The play field of one game on screen.

#include <vector>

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
    /// The rules of the game being played.
    rules::Game game;
    /// One picture per cell.
    CellSprites sprites;
    /// The panel right of the field.
    StatusPanel status;
    /// The music and the sounds of the rules' events.
    FieldSounds sounds;
    /// "Data/black.bmp", stretched half-transparent over the field.
    Picture shade;
    /// The cell pictures of the last `start`, in CellKind order.
    CellSprites::KindImages kindImages{};
    /// Size of the field in cells.
    rules::FieldSize fieldSize;
    /// Screen pixel of the field's top-left corner.
    Point origin;
    /// Screen x of the field's right edge and y of its bottom edge.
    int fieldRight = 0;
    int fieldBottom = 0;
    /// `draw` first draws `background` at the window's top-left corner.
    bool showBackground = false;
    /// The background picture.
    platform::GraphicHandle background = 0;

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
    /// Draws background, shade, cells and panel as the last update left them.
    void draw();
};
