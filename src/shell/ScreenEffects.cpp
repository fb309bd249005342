#include "shell/ScreenEffects.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "draw/TextPalette.h"
#include "platform/Kit.h"
#include "platform/TextWidth.h"
#include "rules/CellKind.h"
#include "rules/RuleConstants.h"
#include "shell/RecordLines.h"
#include "shell/ShellScreens.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
/// The figures' plate: lines of text with a margin round them.
constexpr int kPlateMargin = 8;
constexpr int kFigureLines = 4;

constexpr int opacityOf(int left, int length) { return length > 0 ? 255 * left / length : 0; }

platform::Colour figureColour() { return palette::figures(); }
platform::Colour reasonColour() { return palette::highlight(); }

}  // namespace

const char* endingText(rules::Ending ending) {
    switch (ending) {
    case rules::Ending::Overflow:
        return "The pile hit the top";
    case rules::Ending::TimeUp:
        return "The time ran out";
    case rules::Ending::Cleared:
        return "Distance reached!";
    case rules::Ending::None:
        break;
    }
    return "";
}

void ScreenEffects::afterScene(const Program& program) {
    follow(program);
    frames_ += 1;
    if (visible) {
        loadPictures();
        switch (program.scene()) {
        case Scene::Title:
            // The frame that leaves an end screen for the title still shows the end screen.
            if (titleShown_) drawTitle(program);
            break;
        case Scene::Play:
            drawField(program);
            break;
        case Scene::GameOver:
        case Scene::Cleared:
            drawField(program);
            drawEnd(program);
            break;
        }
    }
    // A flash fades whether it was seen or not.
    const rules::FieldSize size = flash_.size();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) flash_.at(r, c) = std::max(0, flash_.at(r, c) - 1);
    }
}

void ScreenEffects::loadPictures() {
    // Loaded the first time they may show, so that an invisible addition
    // asks nothing of the kit.
    if (loaded_) return;
    loaded_ = true;
    flashPicture_ = platform::loadImage("Data/fxFlash.png");
    collectedPicture_ = platform::loadImage("Data/fxCollected.png");
    beamPicture_ = platform::loadImage("Data/fxBeam.png");
    shadePicture_ = platform::loadImage("Data/black.bmp");
    rimPicture_ = platform::loadImage("Data/timeline.bmp");
    std::string error;
    layout_ = loadScreenLayout(kScreenLayoutFile, error);
    if (!layout_ && log_ != nullptr) {
        std::fprintf(log_, "tessellux: %s %s; the end screens' prompts, the figures over the cleared picture and "
                           "the title's beam are left out\n", kScreenLayoutFile, error.c_str());
    }
}

// ---- following the game ------------------------------------------------------

void ScreenEffects::follow(const Program& program) {
    const Scene scene = program.scene();
    const rules::FrameEvents& events = program.frameEvents();
    const rules::Game& game = program.game();
    titleShown_ = scene == Scene::Title && lastScene_ == Scene::Title;
    lastScene_ = scene;
    if (events.gameStarted) startGame(program);

    // A block that fell into a flashing cell shows as it is.
    const rules::FieldSize size = flash_.size();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) {
            if (flash_.at(r, c) > 0 && rules::isBlock(game.cells().at(r, c))) flash_.at(r, c) = 0;
        }
    }
    // The cells the Timeline emptied flash.
    if (events.blocksErased > 0) {
        largestErase_ = std::max(largestErase_, events.blocksErased);
        for (int r = 0; r < size.rows; ++r) {
            for (int c = 0; c < size.columns; ++c) {
                if (events.erasedCells.has(r, c)) flash_.at(r, c) = kFlashLength;
            }
        }
    }
    // In play, the group the line gathers glows.
    collected_.clear();
    if (scene == Scene::Play) game.pile().markedGroupAt(game.timeline().column, collected_);
}

void ScreenEffects::startGame(const Program& program) {
    flash_.reset(program.game().pile().fieldSize(), 0);
    largestErase_ = 0;
}

// ---- drawing -------------------------------------------------------------------

namespace {

/// Stretches `picture` over every cell of the field whose `opacity(row,
/// column)` is above 0, at that opacity; true when it drew any.
template <typename Opacity>
bool drawOverCells(const Program& program, platform::GraphicHandle picture, const Opacity& opacity) {
    if (picture < 0) return false;
    const CellSprites& sprites = program.field().sprites();
    const rules::FieldSize size = program.game().pile().fieldSize();
    int current = -1;
    for (int r = 0; r < std::min(size.rows, sprites.rows); ++r) {
        for (int c = 0; c < std::min(size.columns, sprites.columns); ++c) {
            const int wanted = opacity(r, c);
            if (wanted <= 0) continue;
            if (wanted != current) {
                current = wanted;
                platform::setBlendMode(platform::BlendMode::Alpha, current);
            }
            const CellSprite& sprite = sprites.at(r, c);
            platform::drawImageStretched(sprite.x, sprite.y, sprite.x + sprites.cellWidth,
                                         sprite.y + sprites.cellHeight, picture);
        }
    }
    return current >= 0;
}

}  // namespace

void ScreenEffects::drawField(const Program& program) const {
    bool drew = false;
    if (program.scene() == Scene::Play) {
        // The collected glow breathes once a beat.
        const int phase = static_cast<int>(frames_ % kBeat);
        const int steady = 190 + 65 * (kBeat - phase) / kBeat;
        drew = drawOverCells(program, collectedPicture_,
                             [&](int r, int c) { return collected_.has(r, c) ? steady : 0; });
    }
    // A flash fades over its frames.
    const rules::FieldSize size = flash_.size();
    drew = drawOverCells(program, flashPicture_, [&](int r, int c) {
               return r < size.rows && c < size.columns ? opacityOf(flash_.at(r, c), kFlashLength) : 0;
           }) || drew;
    if (drew) platform::setBlendMode(platform::BlendMode::None, 0);
}

void ScreenEffects::drawEnd(const Program& program) {
    // The figures leave the panel in sight (a panel not laid out yet: the window).
    const int panelX = program.field().status().x;
    const int panelLeft = panelX > 0 ? panelX - kPanelClearance : kScreenWidth;
    if (const Picture* picture = program.endPicture(); picture != nullptr) {
        // The game-over picture, or the cleared notification, over the field.
        int width = 0, height = 0;
        platform::imageSize(picture->handle, width, height);
        drawFigures(picture->y + height + kPlateMargin, program, panelLeft);
        // Z counts from the frame after this one: the scene takes it once
        // its frames reach the wait. The notification takes no Z.
        if (program.scene() == Scene::GameOver && height > 0 && layout_) {
            drawPrompt(picture->x + layout_->gameOverPromptInset, picture->y + height - layout_->gameOverPromptTop,
                       picture->x + width - layout_->gameOverPromptInset,
                       picture->y + height - layout_->gameOverPromptBottom, program.gameOverFrames() + 1,
                       GameOverScene::kWait);
        }
        return;
    }
    // The cleared picture covers the panel: the figures centre under its pill.
    if (!layout_) return;
    drawFigures(layout_->clearedFiguresTop, program, kScreenWidth);
    drawPrompt(layout_->clearedPromptX1, layout_->clearedPromptY1, layout_->clearedPromptX2,
               layout_->clearedPromptY2, program.clearFrames() + 1, ClearedScene::kWait);
}

void ScreenEffects::drawFigures(int top, const Program& program, int rightLimit) {
    const rules::Ending ending = program.game().ending();
    const long long distance = program.game().counters().distance;
    const bool newBest = records_ != nullptr && records_->lastWasNewBest();
    const long long best = records_ != nullptr ? records_->records().bestDistance : 0;
    char distanceText[32];
    char eraseText[32];
    char bestText[32];
    std::snprintf(distanceText, sizeof distanceText, "Distance %lld / %d", distance, rules::kDistanceGoal);
    std::snprintf(eraseText, sizeof eraseText, "Most at once: %d blocks", largestErase_);
    std::snprintf(bestText, sizeof bestText, "Best so far: %lld", best);
    struct Line {
        const char* text;
        platform::Colour colour;
    };
    const std::array<Line, kFigureLines> lines{{
        {endingText(ending), reasonColour()},
        {distanceText, figureColour()},
        {eraseText, figureColour()},
        newBest ? Line{"New best distance!", reasonColour()} : Line{bestText, palette::hint()},
    }};
    // The last line, the records', shows only with the records.
    const int shown = records_ != nullptr ? kFigureLines : kFigureLines - 1;
    // The plate fits the widest line.
    int widest = 0;
    for (int i = 0; i < shown; ++i) widest = std::max(widest, platform::textWidth(lines[i].text));
    const int width = widest + 2 * kPlateMargin;
    const int x1 = std::min((kScreenWidth - width) / 2, rightLimit - width);
    const int y2 = std::min(top + shown * shell::kLineHeight + 2 * kPlateMargin, kScreenHeight);
    drawPlate(x1, top, x1 + width, y2);
    for (int i = 0; i < shown; ++i) {
        platform::drawText(x1 + kPlateMargin, top + kPlateMargin + i * shell::kLineHeight, lines[i].colour,
                           lines[i].text);
    }
}

void ScreenEffects::drawPlate(int x1, int y1, int x2, int y2) const {
    // A thin rim of the Timeline's light round a dark glass, the field
    // faintly through it.
    if (rimPicture_ >= 0) platform::drawImageStretched(x1 - 2, y1 - 2, x2 + 2, y2 + 2, rimPicture_);
    platform::setBlendMode(platform::BlendMode::Alpha, 225);
    platform::drawImageStretched(x1, y1, x2, y2, shadePicture_);
    platform::setBlendMode(platform::BlendMode::None, 0);
}

void ScreenEffects::drawPrompt(int x1, int y1, int x2, int y2, int waited, int wait) const {
    if (waited >= wait) return;  // lit: the picture's own prompt shows as drawn
    platform::setBlendMode(platform::BlendMode::Alpha, 170);
    platform::drawImageStretched(x1, y1, x2, y2, shadePicture_);
    if (flashPicture_ >= 0) {
        platform::setBlendMode(platform::BlendMode::Alpha, 220);
        platform::drawImageStretched(x1, y2 - 3, x1 + (x2 - x1) * std::max(0, waited) / wait, y2, flashPicture_);
    }
    platform::setBlendMode(platform::BlendMode::None, 0);
}

void ScreenEffects::drawTitle(const Program& program) const {
    // Without the title's picture there is no pile to sweep, and without the
    // layout no telling where it is.
    if (beamPicture_ < 0 || program.titlePicture().handle < 0 || !layout_) return;
    // The Timeline crosses the title's pile a column each beat; it glows
    // brightest on the beat and dims until the next.
    // The pile's cells are the field's, its middle column centred in the
    // window; the beam keeps to its columns.
    const int cellWidth = program.field().sprites().cellWidth;
    const int cell = cellWidth > 0 ? cellWidth : 24;
    const int left = (kScreenWidth / 2 - cell / 2) % cell;
    const int columns = (kScreenWidth - left) / cell;
    const int column = static_cast<int>((frames_ / kBeat) % static_cast<std::uint64_t>(columns));
    const int phase = static_cast<int>(frames_ % kBeat);
    const int x = left + column * cell;
    platform::setBlendMode(platform::BlendMode::Alpha, 70 + 80 * (kBeat - phase) / kBeat);
    platform::drawImageStretched(x, layout_->titleBeamTop, x + cell, layout_->titleBeamBottom, beamPicture_);
    platform::setBlendMode(platform::BlendMode::None, 0);
}
