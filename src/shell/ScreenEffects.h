#pragma once
// What the game's screens show beyond the game itself: the erase you can
// see (marked blocks the Timeline has reached light up, an erased group
// flashes and fades), the end screens' figures and Z prompt, and a quiet
// motion on the title. It only watches the game after each frame; the rules
// and their random numbers are left as they are.

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/Beat.h"
#include "program/Program.h"
#include "rules/FrameEvents.h"
#include "rules/Grid.h"
#include "shell/ScreenLayout.h"

class RecordLines;

/// The line that names `ending` on its end screen ("" for None).
const char* endingText(rules::Ending ending);

/// Draws the erase effects, the end screens' figures and the title's motion
/// over the game's frames; follows the games while invisible, drawing nothing.
/// It learns what the rules did from the program's frame events and reads
/// the game through its const view. The places it takes from the pictures
/// (their prompts, the title's pile) come from the generator's layout file;
/// without a readable one, the effects that need them are left out.
class ScreenEffects final : public ScreenAdditions {
public:
    /// Frames an erased group flashes and fades.
    static constexpr int kFlashLength = 16;
    /// Frames between two pulses on the title: a beat of the music.
    static constexpr int kBeat = kFramesPerBeat;
    /// The end screens' figures stay this far left of the status panel.
    static constexpr int kPanelClearance = 4;

    /// Reads whether a finished game is a new best from `records` (may be
    /// null: then none is); says on `log` (may be null) when the layout file
    /// cannot be used.
    explicit ScreenEffects(const RecordLines* records = nullptr, std::FILE* log = stderr)
        : records_(records), log_(log) {}

    void afterScene(const Program& program) override;

    /// Frames left of the flash over a cell (0: none).
    int flashLeft(int row, int column) const { return flash_.at(row, column); }
    /// Whether a cell's marked block has been reached by the Timeline and
    /// goes with the group it is collecting, as the last frame of play showed it.
    bool collected(int row, int column) const { return collected_.has(row, column); }
    /// The most blocks one erase took in the game being played or last played.
    int largestErase() const { return largestErase_; }
    /// The layout read from the pictures' folder; nothing before the first
    /// visible frame, or when it could not be used.
    const std::optional<ScreenLayout>& layout() const { return layout_; }

private:
    void loadPictures();
    void follow(const Program& program);
    void startGame(const Program& program);
    void drawField(const Program& program) const;
    void drawFlashes(const Program& program) const;
    void drawCollected(const Program& program) const;
    void drawEnd(const Program& program);
    /// The plate of figures from `top`, centred but ending left of `rightLimit`.
    void drawFigures(int top, const Program& program, int rightLimit);
    void drawPlate(int x1, int y1, int x2, int y2) const;
    void drawPrompt(int x1, int y1, int x2, int y2, int waited, int wait) const;
    void drawTitle(const Program& program) const;

    const RecordLines* records_;
    std::FILE* log_;
    bool loaded_ = false;
    std::optional<ScreenLayout> layout_;
    platform::GraphicHandle flashPicture_ = -1;
    platform::GraphicHandle collectedPicture_ = -1;
    platform::GraphicHandle beamPicture_ = -1;
    platform::GraphicHandle shadePicture_ = -1;
    platform::GraphicHandle rimPicture_ = -1;

    Scene lastScene_ = Scene::Title;
    /// Whether this frame drew the title (not the end screen it left).
    bool titleShown_ = false;
    std::uint64_t frames_ = 0;
    /// Frames left of each cell's flash.
    rules::Grid<int> flash_;
    /// The marked blocks an erase at the line would take now.
    rules::CellMask collected_;
    int largestErase_ = 0;
};
