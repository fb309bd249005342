#pragma once
// The panel beside the field: time, distance, blocks and efficiency.

#include <array>

#include "draw/DrawableGroup.h"
#include "draw/Geometry.h"
#include "draw/Label.h"
#include "draw/Picture.h"
#include "draw/ProgressBar.h"
#include "rules/Counters.h"

/// Four icons, two bars and twelve texts that show a game's counters, in
/// five rows of a fifth of its height: TIME with its bar, DISTANCE with its
/// bar, an empty row, BLOCKS, EFFICIENCY. Its members are its own fields,
/// so it is neither copied nor moved once set up.
class StatusPanel : public DrawableGroup {
public:
    /// Panel size in pixels.
    int width = 0;
    int height = 0;
    /// The row icons: time, distance, blocks, efficiency.
    std::array<Picture, 4> icons;
    /// Time left against the time limit, under the TIME row.
    ProgressBar timeBar;
    /// Distance against the goal, under the DISTANCE row.
    ProgressBar distanceBar;
    /// The six counters as numbers, in the counters' order: time left,
    /// distance, erased blocks, efficiency, time limit, distance goal.
    std::array<Label, rules::Counters::kCount> numbers;
    /// The row names: "TIME", "DISTANCE", "BLOCKS", "EFFICIENCY".
    Label timeLabel;
    Label distanceLabel;
    Label blocksLabel;
    Label efficiencyLabel;
    /// The "/" between time left and the limit, and between distance and goal.
    Label timeSlash;
    Label distanceSlash;

    /// An empty panel; `setUp` lays it out.
    StatusPanel() = default;
    StatusPanel(const StatusPanel&) = delete;
    StatusPanel& operator=(const StatusPanel&) = delete;

    /// Lays the panel out at `position` with `size`, loads its pictures and
    /// shows "1" everywhere.
    void setUp(Point position, PixelSize size);
    /// Shows the counters as numbers and the two bars' values.
    void update(const rules::Counters& counters);

private:
    /// Shows `value` in `label`, touching the text only when it changed.
    static void show(Label& label, int value);
};
