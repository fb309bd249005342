/*
 * Follows a program's games frame by frame, hands on each one that ends, and writes the results on
 * the title and end screens. A frame is first followed, then drawn, so an end screen's first frame
 * already has its game's figures. inGame_ is set at a start and cleared when the game is handed
 * on, which keeps an ending and a give-up from reporting the same game twice.
 */
#include "shell/RecordLines.h"

#include <cstdio>

#include "draw/TextPalette.h"
#include "platform/Kit.h"
#include "rules/RuleConstants.h"

namespace {

constexpr int kTitleLineX = 12;
constexpr int kTitleLineY = 456;
constexpr int kEndLineY = 440;
constexpr int kEndLineX = 20;
constexpr int kNoticeY = 436;
constexpr int kNoticeFrames = 180;

}  // namespace

void RecordLines::setRecording(const char* fileName) {
    std::snprintf(recording_.data(), recording_.size(), "%s", fileName);
}

void RecordLines::showNotice(const char* text) {
    std::snprintf(notice_.data(), notice_.size(), "%s", text);
    // The count goes down on title frames alone, so a notice set elsewhere waits for the title; a
    // new text replaces the old and starts again at 180.
    noticeFrames_ = kNoticeFrames;
}

void RecordLines::afterScene(const Program& program) {
    // Runs before the check of visible, so games are counted and handed on while the lines are
    // hidden.
    follow(program);
    // A notice answers a key the player pressed, classic or not.
    if (noticeFrames_ > 0 && program.scene() == Scene::Title) {
        noticeFrames_ -= 1;
        platform::drawText(kTitleLineX, kNoticeY, palette::highlight(), notice_.data());
    }
    if (!visible) return;
    switch (program.scene()) {
    case Scene::Title:
        drawTitleLine();
        break;
    case Scene::GameOver:
    case Scene::Cleared:
        if (endLine) drawEndLine();
        break;
    case Scene::Play:
        break;
    }
}

void RecordLines::follow(const Program& program) {
    const rules::FrameEvents& events = program.frameEvents();
    if (events.gameStarted) {
        gameNumber_ += 1;
        playFrames_ = 0;
        inGame_ = true;
    }
    // A game's frames are those it went on after: the frame that ends it
    // is the end screen's first.
    if (events.ending != rules::Ending::None) {
        if (inGame_) finishGame(program, events.ending, false);
    } else if (program.scene() == Scene::Play) {
        playFrames_ += 1;
    }
}

void RecordLines::giveUp(const Program& program) {
    if (inGame_ && program.scene() == Scene::Play) finishGame(program, rules::Ending::None, true);
}

void RecordLines::finishGame(const Program& program, rules::Ending ending, bool givenUp) {
    inGame_ = false;
    GameResult game;
    game.distance = program.game().counters().distance;
    game.cleared = ending == rules::Ending::Cleared;
    game.givenUp = givenUp;
    game.frames = playFrames_;
    game.recording = recording_.data();
    // An empty name means no recording, marked by 0, as real game numbers start at 1.
    game.gameInRecording = recording_[0] != '\0' ? gameNumber_ : 0;
    // Must come before records_ is replaced below, as the new records take this game into account.
    lastWasNewBest_ = isNewBest(records_, game);
    lastDistance_ = game.distance;
    records_ = sink_ != nullptr ? sink_->add(game) : withGame(records_, game);
}

void RecordLines::format(const char* pattern, long long first, long long second) {
    std::snprintf(line_.data(), line_.size(), pattern, first, second);
}

void RecordLines::drawTitleLine() {
    std::snprintf(line_.data(), line_.size(), "BEST %lld / %d    CLEARED %lld",
                  static_cast<long long>(records_.bestDistance), rules::kDistanceGoal,
                  static_cast<long long>(records_.gamesCleared));
    platform::drawText(kTitleLineX, kTitleLineY, palette::body(), line_.data());
}

void RecordLines::drawEndLine() {
    // The parameters of format widen both values to long long, which the %lld in either pattern
    // needs.
    format(lastWasNewBest_ ? "DISTANCE %lld / %lld    NEW BEST!" : "DISTANCE %lld / %lld", lastDistance_,
           rules::kDistanceGoal);
    platform::drawText(kEndLineX, kEndLineY, palette::highlight(), line_.data());
}
