#pragma once
// The additions every program the player sees carries, installed the same
// way by the game itself, a watched recording and the tools.

#include "program/Program.h"
#include "shell/EndPhrases.h"
#include "shell/PanelLegend.h"
#include "shell/RecordLines.h"
#include "shell/ScreenEffects.h"

/// The effects, the end screens' phrases and the panel's legend, over the
/// records' lines they read.
class GameAdditions {
public:
    /// `lines` gives the records the end screens tell of.
    explicit GameAdditions(RecordLines& lines) : effects(&lines), lines_(lines) {}
    GameAdditions(const GameAdditions&) = delete;
    GameAdditions& operator=(const GameAdditions&) = delete;

    ScreenEffects effects;
    EndPhrases phrases;
    PanelLegend legend;

    /// Fills `program`'s additions: `first` (the records' lines, or what
    /// draws them), then these, shown or not.
    void install(Program& program, ScreenAdditions& first, bool visible) {
        // The effects' figures tell this game's distance.
        lines_.endLine = false;
        effects.visible = visible;
        phrases.visible = visible;
        legend.visible = visible;
        program.setAddition(0, &first);
        program.setAddition(1, &effects);
        program.setAddition(2, &phrases);
        program.setAddition(3, &legend);
    }

private:
    RecordLines& lines_;
};
