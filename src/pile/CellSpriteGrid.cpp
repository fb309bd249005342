#include "pile/CellSpriteGrid.h"

#include <cstddef>

#include "field/IndexCheck.h"

void CellSpriteGrid::setUp(const std::vector<platform::GraphicHandle>& images, FieldSize size, Point origin) {
    columns = size.columns;
    rows = size.rows;
    originX = origin.x;
    originY = origin.y;
    // `imageSize` leaves its outputs alone for a picture that failed to load;
    // starting from 0 gives a 0 x 0 cell then instead of a stale size.
    cellWidth = 0;
    cellHeight = 0;
    const platform::GraphicHandle emptyCell = images.at(0);
    platform::imageSize(emptyCell, cellWidth, cellHeight);

    // A second set-up keeps the sprites already there and overwrites them.
    sprites.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        Drawable_protoType& sprite = sprites.at(i);
        const int position = static_cast<int>(i);
        sprite.x = originX + cellWidth * (position % columns);
        sprite.y = originY + cellHeight * (position / columns);
        sprite.setHandle(emptyCell);
    }
}

void CellSpriteGrid::assignImages(const std::vector<std::vector<platform::GraphicHandle>>& cellImages) {
    const auto columnCount = static_cast<std::size_t>(columns > 0 ? columns : 0);
    // A sprite list, grid or row shorter than the field is refused before
    // anything is read from it.
    if (rows > 0 && static_cast<std::size_t>(rows) * columnCount > sprites.size()) throwIndexOutOfRange();
    Drawable_protoType* sprite = sprites.data();
    for (int r = 0; r < rows; ++r) {
        const std::vector<platform::GraphicHandle>& line = cellImages.at(static_cast<std::size_t>(r));
        if (columnCount > line.size()) throwIndexOutOfRange();
        const platform::GraphicHandle* handle = line.data();
        for (std::size_t c = 0; c < columnCount; ++c) (sprite++)->setHandle(handle[c]);
    }
}

void CellSpriteGrid::drawAll() {
    for (Drawable_protoType& sprite : sprites) sprite.draw();
}
