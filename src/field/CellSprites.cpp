/*
 * Keeps the field's cell pictures row by row in one fixed array: positions are set once, pictures
 * are swapped by kind, then drawn. `setUp` must come first, because the size it stores bounds
 * every later loop and check.
 */
#include "field/CellSprites.h"

#include <stdexcept>

void CellSprites::setUp(const KindImages& images, rules::FieldSize size, Point origin) {
    columns = size.columns;
    rows = size.rows;
    // `imageSize` leaves its outputs alone for a picture that failed to load;
    // starting from 0 gives a 0 x 0 cell then instead of a stale size.
    cellWidth = 0;
    cellHeight = 0;
    const platform::GraphicHandle emptyCell = images[rules::Empty];
    platform::imageSize(emptyCell, cellWidth, cellHeight);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 10 columns, row 2, column 3 is sprite 23; `at` throws if the field outgrows the
            // array.
            CellSprite& sprite = sprites_.at(static_cast<std::size_t>(r * columns + c));
            sprite.x = origin.x + cellWidth * c;
            sprite.y = origin.y + cellHeight * r;
            sprite.handle = emptyCell;
        }
    }
}

void CellSprites::assign(const rules::Grid<int>& cells, const KindImages& images) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const auto kind = static_cast<std::size_t>(cells.at(r, c));
            // Unchecked on the left, as `setUp` already reached the same indices; `images.at`
            // throws on an unknown kind.
            sprites_[static_cast<std::size_t>(r * columns + c)].handle = images.at(kind);
        }
    }
}

void CellSprites::drawAll() const {
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    for (std::size_t i = 0; i < count; ++i) sprites_[i].draw();
}

const CellSprite& CellSprites::at(int row, int column) const {
    // Each axis is tested: with 10 columns, row 0, column 12 would otherwise return row 1, column
    // 2.
    if (row < 0 || row >= rows || column < 0 || column >= columns) throw std::out_of_range("no sprite there");
    return sprites_[static_cast<std::size_t>(row * columns + column)];
}
