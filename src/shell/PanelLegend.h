#pragma once
// A few words on the status panel that say what its rows count.

#include "program/Program.h"

/// Fills the panel's empty third row and the space under BLOCKS and
/// EFFICIENCY with a short legend: TIME counts sweeps, and each sweep
/// scores the blocks it erased and its longest run of marked columns + 1.
/// Drawn wherever the panel shows (play, game over, the cleared notice),
/// not over the cleared picture nor on the title; on the end screens a line
/// the end picture (game over, the cleared notice) covers is left out, as
/// the panel under it is.
class PanelLegend final : public ScreenAdditions {
public:
    /// One line of the legend, from the panel's left edge.
    struct Line {
        const char* text;  ///< the words, English like the panel's labels
        int row;           ///< the panel row (0..4, each a fifth of its height) it hangs under
        int below;         ///< pixels below that row's top
    };
    /// The legend's lines, in drawing order.
    static const Line kLines[4];

    void afterScene(const Program& program) override;

    /// Height of a line's box in pixels (the 16-pixel font's line).
    static constexpr int kLineHeight = 20;

    /// Whether the legend shows in the frame `program` has just drawn.
    static bool shows(const Program& program);
};
