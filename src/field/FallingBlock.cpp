#include "field/FallingBlock.h"

#include <string>

#include "core/ProgrammingError.h"

std::vector<platform::GraphicHandle> FallingBlock::kindImages;

namespace {

// A new piece starts at column columns / 2 and is two cells wide, and the two
// bench rows always exist: a smaller field cannot hold a piece.
constexpr int kMinColumns = 3;
constexpr int kMinRows = 2;

// The Timeline moves one column every this many frames.
constexpr int kTimelinePeriod = 30;
// The panel stands this far right of the field and is this wide.
constexpr int kPanelGap = 20;
constexpr int kPanelWidth = 200;

}  // namespace

void FallingBlock::initialize(FieldSize size, Point origin,
                              const std::vector<platform::GraphicHandle>& images) {
    // Bad arguments are a programmer's mistake, thrown before anything is
    // changed.
    const std::string message = "FallingBlock::initialize より、プログラマーの方へ。\n";
    if (size.columns < kMinColumns || size.rows < kMinRows) {
        throw ProgrammingError(message + "指定した広さが正の数になっていません。\n\n(ﾟдﾟ；) <土地をください");
    }
    if (images.size() < kCellKindCount) {
        throw ProgrammingError(message + "与えられた画像ハンドルが足りません。\n\n(ヽﾟд)画像ｸﾚｸﾚ");
    }

    bgm = platform::loadSound("Data/mainBGM.ogg");
    fieldSize = size;
    this->origin = origin;
    kindImages = images;

    const auto rows = static_cast<std::size_t>(size.rows);
    const auto columns = static_cast<std::size_t>(size.columns);
    cells.clear();
    cellImages.clear();
    cells.resize(rows);
    cellImages.resize(rows);

    // The empty cell's picture sets the cell size. Without it (handle -1) the
    // kit leaves both at 0: the field then draws nothing visible, but plays.
    int cellWidth = 0;
    int cellHeight = 0;
    platform::imageSize(images.at(0), cellWidth, cellHeight);
    fieldRight = origin.x + size.columns * cellWidth;
    fieldBottom = origin.y + size.rows * cellHeight;

    sweepErased = 0;
    running = true;
    gameOver = false;
    cleared = false;
    showBackground = false;
    counters = freshPlayCounters();

    // The grids get their full size here; every frame only overwrites them.
    for (std::size_t r = 0; r < rows; ++r) {
        cells.at(r).assign(columns, Empty);
        cellImages.at(r).assign(columns, 0);
    }

    sprites.setUp(images, fieldSize, this->origin);
    piece.setUp(fieldSize);
    pile.setUp(fieldSize);
    timeline.setUp(fieldSize, kTimelinePeriod);
    status.setUp({fieldRight + kPanelGap, origin.y}, {kPanelWidth, size.rows * cellHeight});

    shade.handle = platform::loadImage("Data/black.bmp");
    shade.x = origin.x;
    shade.y = origin.y;

    piece.spawn(FallingPiece::randomPreset(), FallingPiece::kFallInterval);

    platform::setSoundVolume(bgm, 255);
    platform::playSound(bgm, platform::PlayMode::Loop);
}
