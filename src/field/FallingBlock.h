#pragma once
// The play field of one game.

#include <vector>

#include "draw/GraphForm.h"
#include "field/CellKind.h"
#include "field/FallingPiece.h"
#include "field/FieldGeometry.h"
#include "field/PlayCounters.h"
#include "pile/BlockPile.h"
#include "pile/CellSpriteGrid.h"
#include "pile/Timeline.h"
#include "platform/Kit.h"
#include "status/Status.h"

/// The field, its piece, pile, Timeline, sprites and status panel, and the
/// game's counters and flags. Built once; `initialize` starts every game.
class FallingBlock {
public:
    /// What every cell holds this frame; rebuilt by every `draw`.
    CellGrid cells;
    /// The picture of every cell: kindImages[cells[r][c]].
    std::vector<std::vector<platform::GraphicHandle>> cellImages;
    /// The game's counters.
    PlayCounters counters;
    FallingPiece piece;
    BlockPile pile;
    CellSpriteGrid sprites;
    Timeline timeline;
    Status status;
    /// Size of the field in cells.
    FieldSize fieldSize;
    /// Screen pixel of the field's top-left corner.
    Point origin;
    /// "Data/black.bmp", stretched half-transparent over the field.
    GraphForm shade;
    /// The game is being played: the piece, pile and Timeline move.
    bool running = false;
    /// The game is lost.
    bool gameOver = false;
    /// The distance goal was reached.
    bool cleared = false;
    /// `draw` first draws `background` at the window's top-left corner.
    bool showBackground = false;
    /// Blocks erased since the last sweep end.
    int sweepErased = 0;
    /// The background picture; set by the application.
    platform::GraphicHandle background = 0;
    /// "Data/mainBGM.ogg", looped during play.
    platform::SoundHandle bgm = 0;
    /// Screen x of the field's right edge and y of its bottom edge.
    int fieldRight = 0;
    int fieldBottom = 0;

    /// Cell pictures of the last `initialize`, indexed by CellKind.
    static std::vector<platform::GraphicHandle> kindImages;

    /// Starts a game on a field of `size` cells at `origin` with the cell
    /// pictures `images` (CellKind order, at least seven). A field narrower
    /// than 3 columns or lower than 2 rows, or fewer than seven pictures, is
    /// a ProgrammingError, thrown before anything changes.
    void initialize(FieldSize size, Point origin, const std::vector<platform::GraphicHandle>& images);
    /// Advances the game by one frame.
    void update();
    /// Rebuilds the cell grid and draws background, shade, cells and panel.
    void draw();
};
