#pragma once
// What the game's screens show beyond the game itself: the erase you can
// see (marked blocks the Timeline has reached light up, an erased group
// flashes and fades), the end screens' figures and Z prompt, and a quiet
// motion on the title. It only watches the game after each frame; the rules
// and their random numbers are left as they are.

#include <cstdint>

#include "core/Beat.h"
#include "program/Program.h"
#include "rules/Grid.h"

class RecordLines;

/// How a game ended, as the end screens tell it.
enum class Ending : std::uint8_t {
    None,      ///< not on an end screen
    Overflow,  ///< the pile reached the top
    TimeUp,    ///< the last sweep ran out
    Cleared,   ///< the distance goal was reached
};

/// The ending of the game `program` shows now: Cleared on the cleared
/// screen, on the game-over screen Overflow when the pile overflowed, else
/// TimeUp; None elsewhere.
Ending endingOf(const Program& program);
/// The line that names `ending` on its end screen ("" for None).
const char* endingText(Ending ending);

/// Draws the erase effects, the end screens' figures and the title's motion
/// over the game's frames; follows the games while invisible, drawing nothing.
class ScreenEffects final : public ScreenAdditions {
public:
    /// Frames an erased group flashes and fades.
    static constexpr int kFlashLength = 16;
    /// Frames between two pulses on the title: a beat of the music.
    static constexpr int kBeat = kFramesPerBeat;
    /// The end screens' figures stay this far left of the status panel.
    static constexpr int kPanelClearance = 4;

    /// Reads whether a finished game is a new best from `records` (may be
    /// null: then none is).
    explicit ScreenEffects(const RecordLines* records = nullptr) : records_(records) {}

    void afterScene(const Program& program) override;

    /// Frames left of the flash over a cell (0: none).
    int flashLeft(int row, int column) const { return flash_.at(row, column); }
    /// Whether a cell's marked block has been reached by the Timeline and
    /// goes with the group it is collecting, as the last frame showed it.
    bool collected(int row, int column) const { return collected_.at(row, column) != 0; }
    /// The most blocks one erase took in the game being played or last played.
    int largestErase() const { return largestErase_; }

private:
    void loadPictures();
    void follow(const Program& program);
    void startGame(const Program& program);
    void coverFallen(const Program& program);
    void watchErase(const Program& program);
    int eraseCount(const Program& program) const;
    int lightErased(const Program& program, bool withUnmarked);
    void findCollected(const Program& program);
    void remember(const Program& program);
    void drawField(const Program& program) const;
    bool drawCells(const Program& program, const rules::Grid<int>& cells, platform::GraphicHandle picture,
                   bool byFrames) const;
    void drawEnd(const Program& program);
    /// The plate of figures from `top`, centred but ending left of `rightLimit`.
    void drawFigures(int top, Ending ending, const Program& program, int rightLimit);
    void drawPlate(int x1, int y1, int x2, int y2) const;
    void drawPrompt(int x1, int y1, int x2, int y2, int waited, int wait) const;
    void drawTitle(const Program& program) const;

    const RecordLines* records_;
    bool loaded_ = false;
    platform::GraphicHandle flashPicture_ = -1;
    platform::GraphicHandle collectedPicture_ = -1;
    platform::GraphicHandle beamPicture_ = -1;
    platform::GraphicHandle shadePicture_ = -1;
    platform::GraphicHandle rimPicture_ = -1;

    Scene lastScene_ = Scene::Title;
    /// Whether this frame drew the title (not the end screen it left).
    bool titleShown_ = false;
    std::uint64_t frames_ = 0;
    /// The cells as the last frame the rules ran left them.
    rules::Grid<int> previous_;
    int previousColumn_ = 0;
    int previousSweepErased_ = 0;
    /// Frames left of each cell's flash.
    rules::Grid<int> flash_;
    /// 1 where a marked block is about to be collected.
    rules::Grid<int> collected_;
    int largestErase_ = 0;
};
