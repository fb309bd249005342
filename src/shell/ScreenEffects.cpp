#include "shell/ScreenEffects.h"

#include <algorithm>
#include <array>
#include <cstdio>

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
/// The prompt's strip inside gameover.png, as tools/assets/lib/pictures.py
/// lays it out: inset from the picture's left and right edges, its top and
/// bottom counted up from the picture's bottom edge.
constexpr int kPromptInset = 26;
constexpr int kPromptTopFromBottom = 60;
constexpr int kPromptBottomFromBottom = 36;
/// The "Z: back to the title" pill of clear.jpg.
constexpr int kClearedPromptX1 = 170;
constexpr int kClearedPromptY1 = 305;
constexpr int kClearedPromptX2 = 470;
constexpr int kClearedPromptY2 = 355;
/// Where the figures go on the cleared picture, between its pill and its pile.
constexpr int kClearedFiguresTop = 362;
/// The figures' plate: lines of text with a margin round them.
constexpr int kPlateMargin = 8;
constexpr int kFigureLines = 4;
/// The title's pile: the band the beam crosses, above the records' line
/// and its notices (from y 436).
constexpr int kTitleBeamTop = 350;
constexpr int kTitleBeamBottom = 432;

constexpr int opacityOf(int left, int length) { return length > 0 ? 255 * left / length : 0; }

platform::Colour figureColour() { return palette::figures(); }
platform::Colour reasonColour() { return palette::highlight(); }

}  // namespace

Ending endingOf(const Program& program) {
    switch (program.scene) {
    case Scene::Cleared:
        return Ending::Cleared;
    case Scene::GameOver:
        return program.field.game.pile.overflow ? Ending::Overflow : Ending::TimeUp;
    case Scene::Title:
    case Scene::Play:
        break;
    }
    return Ending::None;
}

const char* endingText(Ending ending) {
    switch (ending) {
    case Ending::Overflow:
        return "The pile hit the top";
    case Ending::TimeUp:
        return "The time ran out";
    case Ending::Cleared:
        return "Distance reached!";
    case Ending::None:
        break;
    }
    return "";
}

void ScreenEffects::afterScene(const Program& program) {
    follow(program);
    frames_ += 1;
    if (visible) {
        loadPictures();
        switch (program.scene) {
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
}

// ---- following the game ------------------------------------------------------

void ScreenEffects::follow(const Program& program) {
    const Scene scene = program.scene;
    // The rules ran in this frame in play and in the frame a game ended.
    const bool stepped = scene == Scene::Play || lastScene_ == Scene::Play;
    titleShown_ = scene == Scene::Title && lastScene_ == Scene::Title;
    if (scene == Scene::Play && lastScene_ != Scene::Play) startGame(program);
    if (stepped) {
        coverFallen(program);
        watchErase(program);
        findCollected(program);
        remember(program);
    }
    lastScene_ = scene;
}

void ScreenEffects::startGame(const Program& program) {
    const rules::FieldSize size = program.field.game.pile.fieldSize();
    // The game's first frame has run; it erases nothing.
    previous_.reset(size, rules::Empty);
    flash_.reset(size, 0);
    collected_.reset(size, 0);
    previousColumn_ = 0;
    previousSweepErased_ = 0;
    largestErase_ = 0;
}

void ScreenEffects::coverFallen(const Program& program) {
    // A block that fell into a flashing cell shows as it is.
    const rules::FieldSize size = flash_.size();
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) {
            if (flash_.at(r, c) > 0 && rules::isBlock(program.field.game.cells.at(r, c))) flash_.at(r, c) = 0;
        }
    }
}

int ScreenEffects::eraseCount(const Program& program) const {
    const rules::Game& game = program.field.game;
    // The line arriving at column 0 closed a sweep: this frame's erase went
    // into the sweep's count, and the running count started again.
    const bool sweepClosed = game.timeline.column == 0 && previousColumn_ != 0;
    const int total = sweepClosed ? game.counters.erasedBlocks : game.sweepErased;
    return total - previousSweepErased_;
}

void ScreenEffects::watchErase(const Program& program) {
    const int erased = eraseCount(program);
    if (erased <= 0) return;
    largestErase_ = std::max(largestErase_, erased);
    // Marked blocks never move, so the marked cells now empty are the group
    // erased. A square marked and erased in the same frame showed unmarked
    // in the last one (or as the piece that just locked); nothing fell in
    // this frame, or nothing would have been marked, so then every block
    // gone from the group's columns went with it.
    if (lightErased(program, false) < erased) lightErased(program, true);
}

int ScreenEffects::lightErased(const Program& program, bool withUnmarked) {
    const rules::Pile& pile = program.field.game.pile;
    const rules::FieldSize size = pile.fieldSize();
    int lit = 0;
    // The rules erase from the line's column leftward while a column holds marks.
    for (int c = std::min(program.field.game.timeline.column, size.columns - 1); c >= 0; --c) {
        int inColumn = 0;
        for (int r = rules::kBenchRows; r < size.rows; ++r) {
            const int before = previous_.at(r, c);
            const bool gone = rules::isBlock(before) && pile.kindAt(r, c) == rules::Empty;
            if (gone && (withUnmarked || rules::isMarked(before))) {
                flash_.at(r, c) = kFlashLength;
                inColumn += 1;
            }
        }
        if (inColumn == 0) break;
        lit += inColumn;
    }
    return lit;
}

void ScreenEffects::findCollected(const Program& program) {
    const rules::Game& game = program.field.game;
    const rules::FieldSize size = game.pile.fieldSize();
    collected_.fill(0);
    // What an erase at the line would take now: the marked columns from the
    // line's own leftward.
    for (int c = std::min(game.timeline.column, size.columns - 1); c >= 0 && game.pile.columnHasMarked(c); --c) {
        for (int r = 0; r < size.rows; ++r) collected_.at(r, c) = rules::isMarked(game.pile.kindAt(r, c)) ? 1 : 0;
    }
}

void ScreenEffects::remember(const Program& program) {
    const rules::Game& game = program.field.game;
    const rules::FieldSize size = game.pile.fieldSize();
    // The cells as shown, the falling piece included: a piece that locks
    // can be marked and erased in the frame it lands.
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) previous_.at(r, c) = game.cells.at(r, c);
    }
    previousColumn_ = game.timeline.column;
    previousSweepErased_ = game.sweepErased;
}

// ---- drawing -------------------------------------------------------------------

void ScreenEffects::drawField(const Program& program) const {
    bool drew = false;
    if (program.scene == Scene::Play) drew = drawCells(program, collected_, collectedPicture_, false);
    drew = drawCells(program, flash_, flashPicture_, true) || drew;
    if (drew) platform::setBlendMode(platform::BlendMode::None, 0);
}

bool ScreenEffects::drawCells(const Program& program, const rules::Grid<int>& cells, platform::GraphicHandle picture,
                              bool byFrames) const {
    if (picture < 0) return false;
    const CellSprites& sprites = program.field.sprites;
    // The collected glow breathes once a beat; a flash fades over its frames.
    const int phase = static_cast<int>(frames_ % kBeat);
    const int steady = 190 + 65 * (kBeat - phase) / kBeat;
    int opacity = -1;
    const rules::FieldSize size = cells.size();
    for (int r = 0; r < std::min(size.rows, sprites.rows); ++r) {
        for (int c = 0; c < std::min(size.columns, sprites.columns); ++c) {
            const int value = cells.at(r, c);
            if (value <= 0) continue;
            const int wanted = byFrames ? opacityOf(value, kFlashLength) : steady;
            if (wanted != opacity) {
                opacity = wanted;
                platform::setBlendMode(platform::BlendMode::Alpha, opacity);
            }
            const CellSprite& sprite = sprites.at(r, c);
            platform::drawImageStretched(sprite.x, sprite.y, sprite.x + sprites.cellWidth,
                                         sprite.y + sprites.cellHeight, picture);
        }
    }
    return opacity >= 0;
}

void ScreenEffects::drawEnd(const Program& program) {
    const Ending ending = endingOf(program);
    // The figures leave the panel in sight (a panel not laid out yet: the window).
    const int panelX = program.field.status.x;
    const int panelLeft = panelX > 0 ? panelX - kPanelClearance : kScreenWidth;
    int width = 0, height = 0;
    if (program.scene == Scene::GameOver) {
        const Picture& picture = program.gameOver.image;
        platform::imageSize(picture.handle, width, height);
        drawFigures(picture.y + height + kPlateMargin, ending, program, panelLeft);
        // Z counts from the frame after this one: the scene takes it once
        // its frames reach the wait.
        if (height > 0) {
            drawPrompt(picture.x + kPromptInset, picture.y + height - kPromptTopFromBottom,
                       picture.x + width - kPromptInset, picture.y + height - kPromptBottomFromBottom,
                       program.gameOver.frames + 1, GameOverScene::kWait);
        }
        return;
    }
    const ClearedScene& cleared = program.cleared;
    if (cleared.clearFrames == 0) {
        // The notification shows; Z waits for the cleared picture.
        platform::imageSize(cleared.notice.handle, width, height);
        drawFigures(cleared.notice.y + height + kPlateMargin, ending, program, panelLeft);
        return;
    }
    // The cleared picture covers the panel: the figures centre under its pill.
    drawFigures(kClearedFiguresTop, ending, program, kScreenWidth);
    drawPrompt(kClearedPromptX1, kClearedPromptY1, kClearedPromptX2, kClearedPromptY2, cleared.clearFrames + 1,
               ClearedScene::kWait);
}

void ScreenEffects::drawFigures(int top, Ending ending, const Program& program, int rightLimit) {
    const long long distance = program.field.game.counters.distance;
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
    // Without the title's picture there is no pile to sweep.
    if (beamPicture_ < 0 || program.title.image.handle < 0) return;
    // The Timeline crosses the title's pile a column each beat; it glows
    // brightest on the beat and dims until the next.
    // The pile's cells are the field's, its middle column centred in the
    // window; the beam keeps to its columns.
    const int cell = program.field.sprites.cellWidth > 0 ? program.field.sprites.cellWidth : 24;
    const int left = (kScreenWidth / 2 - cell / 2) % cell;
    const int columns = (kScreenWidth - left) / cell;
    const int column = static_cast<int>((frames_ / kBeat) % static_cast<std::uint64_t>(columns));
    const int phase = static_cast<int>(frames_ % kBeat);
    const int x = left + column * cell;
    platform::setBlendMode(platform::BlendMode::Alpha, 70 + 80 * (kBeat - phase) / kBeat);
    platform::drawImageStretched(x, kTitleBeamTop, x + cell, kTitleBeamBottom, beamPicture_);
    platform::setBlendMode(platform::BlendMode::None, 0);
}
