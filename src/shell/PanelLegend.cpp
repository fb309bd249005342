#include "shell/PanelLegend.h"

#include "draw/TextPalette.h"
#include "platform/Kit.h"

// Rows 0 and 1 are TIME and DISTANCE with their bars, row 2 is empty, rows 3
// and 4 are BLOCKS and EFFICIENCY. Under those two the lines clear the
// rows' 24-pixel icons. tools/assets/lib/preview.py draws the same lines on
// its mock frame to measure them.
const PanelLegend::Line PanelLegend::kLines[4] = {
    {"TIME counts sweeps.", 2, 2},
    {"Each sweep scores:", 2, 22},
    {"blocks the sweep erased", 3, 24},
    {"longest run of marks + 1", 4, 24},
};

bool PanelLegend::shows(const Program& program) {
    // On the end screens the field shows under their picture until the
    // cleared picture covers the whole window.
    return program.scene() == Scene::Play || program.endPicture() != nullptr;
}

void PanelLegend::afterScene(const Program& program) {
    if (!visible || !shows(program)) return;
    const StatusPanel& panel = program.field().status();
    const int rowUnit = panel.height / 5;
    const platform::Colour colour = palette::legend();
    // What an end picture covers (a picture that failed to load covers nothing).
    int coverLeft = 0, coverTop = 0, coverRight = 0, coverBottom = 0;
    if (const Picture* cover = program.endPicture(); cover != nullptr) {
        int width = 0, height = 0;
        if (platform::imageSize(cover->handle, width, height)) {
            coverLeft = cover->x;
            coverTop = cover->y;
            coverRight = cover->x + width;
            coverBottom = cover->y + height;
        }
    }
    for (const Line& line : kLines) {
        const int y = panel.y + line.row * rowUnit + line.below;
        const bool covered = panel.x < coverRight && coverLeft < panel.x + panel.width && y < coverBottom &&
                             coverTop < y + kLineHeight;
        if (!covered) platform::drawText(panel.x, y, colour, line.text);
    }
}
