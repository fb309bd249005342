#include "field/PlayField.h"

#include <string>

#include "core/ProgrammingError.h"

namespace {

// The shade over the field is drawn at this opacity (of 255).
constexpr int kShadeOpacity = 130;
// The panel stands this far right of the field and is this wide.
constexpr int kPanelGap = 20;
constexpr int kPanelWidth = 200;

}  // namespace

void PlayField::start(rules::FieldSize size, Point fieldOrigin, const std::vector<platform::GraphicHandle>& images,
                      rules::RandomSource& random) {
    // Bad arguments are a programmer's mistake, found before anything changes.
    rules::Game::checkFieldSize(size);
    if (images.size() < rules::kCellKindCount) {
        throw ProgrammingError(std::string(rules::Game::kStartErrorPrefix) +
                               "与えられた画像ハンドルが足りません。\n\n(ヽﾟд)画像ｸﾚｸﾚ");
    }

    sounds.load();
    fieldSize = size;
    origin = fieldOrigin;
    for (std::size_t i = 0; i < kindImages.size(); ++i) kindImages[i] = images[i];

    // The empty cell's picture sets the cell size. Without it (handle -1) the
    // kit leaves both at 0: the field then draws nothing visible, but plays.
    int cellWidth = 0;
    int cellHeight = 0;
    platform::imageSize(kindImages[rules::Empty], cellWidth, cellHeight);
    fieldRight = origin.x + size.columns * cellWidth;
    fieldBottom = origin.y + size.rows * cellHeight;
    showBackground = false;

    sprites.setUp(kindImages, fieldSize, origin);
    status.setUp({fieldRight + kPanelGap, origin.y}, {kPanelWidth, size.rows * cellHeight});
    shade.handle = platform::loadImage("Data/black.bmp");
    shade.x = origin.x;
    shade.y = origin.y;

    game.start(size, random);

    platform::setSoundVolume(sounds.music, 255);
    platform::playSound(sounds.music, platform::PlayMode::Loop);
}

rules::FrameEvents PlayField::update(platform::GameKeys keys, rules::RandomSource& random) {
    const rules::FrameEvents events = game.step(keys, random);
    status.update(game.counters);
    return events;
}

void PlayField::draw() {
    // A kind without a picture is a programming error and stops here.
    sprites.assign(game.cells, kindImages);

    // Back to front: background, the half-transparent shade over the field,
    // the cells, the panel.
    if (showBackground) platform::drawImage(0, 0, background);
    platform::setBlendMode(platform::BlendMode::Alpha, kShadeOpacity);
    shade.x2 = fieldRight;
    shade.y2 = fieldBottom;
    shade.stretch = true;
    shade.draw();
    platform::setBlendMode(platform::BlendMode::None, 0);
    sprites.drawAll();
    status.draw();
}
