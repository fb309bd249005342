#pragma once
// One picture per field cell.

#include <array>
#include <cstddef>

#include "draw/Geometry.h"
#include "platform/Kit.h"
#include "rules/CellKind.h"
#include "rules/Grid.h"

/// One cell's picture at its place on screen.
struct CellSprite {
    /// The picture drawn.
    platform::GraphicHandle handle = 0;
    /// Top-left corner on screen.
    int x = 0;
    int y = 0;

    /// Draws the picture at (x, y).
    void draw() const { platform::drawImage(x, y, handle); }
};

/// Sprites laid out once from the field's origin in steps of the cell size;
/// each frame every sprite gets the picture of its cell's kind and is drawn.
class CellSprites {
public:
    /// Pictures for each cell kind, in CellKind order.
    using KindImages = std::array<platform::GraphicHandle, rules::kCellKindCount>;

    /// The field's size in cells, as laid out by `setUp`.
    int columns = 0;
    int rows = 0;
    /// Size of the empty cell's picture; 0 x 0 when it failed to load.
    int cellWidth = 0;
    int cellHeight = 0;

    /// Lays out `size` sprites from `origin`, each showing the empty cell.
    void setUp(const KindImages& images, rules::FieldSize size, Point origin);
    /// Gives every sprite the picture of its cell's kind in `cells`. A kind
    /// without a picture is a programming error.
    void assign(const rules::Grid<int>& cells, const KindImages& images);
    /// Draws every sprite, row by row from the top-left cell.
    void drawAll() const;
    /// The sprite of row `row`, column `column`.
    const CellSprite& at(int row, int column) const;

private:
    std::array<CellSprite, static_cast<std::size_t>(rules::kMaxColumns) * rules::kMaxRows> sprites_{};
};
