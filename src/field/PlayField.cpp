#include "field/PlayField.h"

#include <string>

#include "core/ProgrammingError.h"

namespace {

// The shade_ over the field is drawn at this opacity (of 255).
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

    sounds_.load();
    fieldSize_ = size;
    origin_ = fieldOrigin;
    for (std::size_t i = 0; i < kindImages_.size(); ++i) kindImages_[i] = images[i];

    // The empty cell's picture sets the cell size. Without it (handle -1) the
    // kit leaves both at 0: the field then draws nothing visible, but plays.
    int cellWidth = 0;
    int cellHeight = 0;
    platform::imageSize(kindImages_[rules::Empty], cellWidth, cellHeight);
    fieldRight_ = origin_.x + size.columns * cellWidth;
    fieldBottom_ = origin_.y + size.rows * cellHeight;
    showBackground_ = false;

    sprites_.setUp(kindImages_, fieldSize_, origin_);
    status_.setUp({fieldRight_ + kPanelGap, origin_.y}, {kPanelWidth, size.rows * cellHeight});
    shade_.handle = platform::loadImage("Data/black.bmp");
    shade_.x = origin_.x;
    shade_.y = origin_.y;

    game_.start(size, random);

    platform::setSoundVolume(sounds_.music, 255);
    platform::playSound(sounds_.music, platform::PlayMode::Loop);
}

rules::FrameEvents PlayField::update(platform::GameKeys keys, rules::RandomSource& random) {
    const rules::FrameEvents events = game_.step(keys, random);
    status_.update(game_.counters());
    return events;
}

void PlayField::draw() {
    // A kind without a picture is a programming error and stops here.
    sprites_.assign(game_.cells(), kindImages_);

    // Back to front: background, the half-transparent shade over the field,
    // the cells, the panel.
    if (showBackground_) platform::drawImage(0, 0, background_);
    platform::setBlendMode(platform::BlendMode::Alpha, kShadeOpacity);
    shade_.x2 = fieldRight_;
    shade_.y2 = fieldBottom_;
    shade_.stretch = true;
    shade_.draw();
    platform::setBlendMode(platform::BlendMode::None, 0);
    sprites_.drawAll();
    status_.draw();
}
