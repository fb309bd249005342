#pragma once
// One sprite per field cell.

#include <vector>

#include "field/FieldGeometry.h"
#include "pile/Drawable_protoType.h"
#include "platform/Kit.h"

/// Sprites laid out once from the field's origin in steps of the cell size;
/// each frame every sprite gets the picture of its cell and is drawn.
class CellSpriteGrid {
public:
    int columns = 0;
    int rows = 0;
    /// The field's top-left corner on screen.
    int originX = 0;
    int originY = 0;
    /// Size of the first picture (the empty cell); 0 x 0 when it failed to load.
    int cellWidth = 0;
    int cellHeight = 0;
    /// Row-major: the sprite of row r, column c is at r * columns + c.
    std::vector<Drawable_protoType> sprites;

    /// Lays out `size` sprites from `origin`, each showing images[0].
    void setUp(const std::vector<platform::GraphicHandle>& images, FieldSize size, Point origin);
    /// Gives every sprite the picture of its cell.
    void assignImages(const std::vector<std::vector<platform::GraphicHandle>>& cellImages);
    /// Draws every sprite, row by row from the top-left cell.
    void drawAll();
};
