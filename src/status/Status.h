#pragma once
// The panel beside the field: time, distance, blocks and efficiency.

#include <vector>

#include "draw/DrawableGroup.h"
#include "draw/GraphForm.h"
#include "draw/ProgressBar.h"
#include "draw/StringForm.h"
#include "field/FieldGeometry.h"
#include "field/PlayCounters.h"

/// Four icons, two bars and twelve texts that show the PlayCounters. Its 18
/// members point into its own lists, which `setUp` fills completely first.
class Status : public DrawableGroup {
public:
    /// Panel size in pixels.
    int width = 0;
    int height = 0;
    /// The four row icons: time, distance, blocks, efficiency.
    std::vector<GraphForm> graphs;
    /// The TIME bar and the DISTANCE bar.
    std::vector<ProgressBar> bars;
    /// 0..5 the counters, 6..9 the labels, 10 and 11 the "/" signs.
    std::vector<StringForm> texts;

    /// Lays the panel out at `position` with `size`, loads its pictures and
    /// shows "1" everywhere.
    void setUp(Point position, PixelSize size);
    /// Shows the six counters as numbers and the two bars' values.
    void update(const PlayCounters& counters);
};
