#include "field/StatusPanel.h"

#include <charconv>
#include <string_view>

#include "draw/TextPalette.h"
#include "platform/Kit.h"

namespace {

// Where one text goes and what it says; an empty text is a number that
// `update` fills in.
void placeText(Label& text, int x, int y, const char* content) {
    text.x = x;
    text.y = y;
    text.setText(content);
}

}  // namespace

void StatusPanel::setUp(Point position, PixelSize size) {
    width = size.width;
    height = size.height;
    x = position.x;
    y = position.y;

    // Drawn in this order: icons, bars, numbers, labels, slashes.
    members.clear();
    for (Picture& icon : icons) add(&icon);
    add(&timeBar);
    add(&distanceBar);
    for (Label& number : numbers) add(&number);
    for (Label* text : {&timeLabel, &distanceLabel, &blocksLabel, &efficiencyLabel, &timeSlash, &distanceSlash}) {
        add(text);
    }

    const int u = width / 6;
    const int v = height / 5;
    const int left = x;
    const int top = y;

    // Rows: time at the top, distance one unit down, the third unit left
    // empty, blocks and efficiency below it.
    const std::array<const char*, 4> iconFiles = {"Data/graphTime.bmp", "Data/graphDistance.bmp",
                                                  "Data/graphBlocks.bmp", "Data/graphEfficiency.bmp"};
    const std::array<int, 4> iconRows = {top, top + v, top + 3 * v, top + 4 * v};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i].handle = platform::loadImage(iconFiles[i]);
        icons[i].x = left;
        icons[i].y = iconRows[i];
    }

    // Each bar loads its own pair of pictures and sits 30 pixels below the
    // top of its row, as wide as the panel.
    timeBar.loadGraphs("Data/blueBlock.bmp", "Data/whiteBlock.bmp", width, 7);
    timeBar.x = left;
    timeBar.y = top + 30;
    distanceBar.loadGraphs("Data/blueBlock.bmp", "Data/whiteBlock.bmp", width, 7);
    distanceBar.x = left;
    distanceBar.y = top + v + 30;

    // The values that run against a full mark (time, distance) stand out in
    // yellow; everything else is white.
    placeText(timeLabel, left + u, top, "TIME");
    placeText(numbers[0], left + 4 * u, top, "");
    numbers[0].colour = palette::highlight();
    placeText(timeSlash, left + 5 * u, top, "/");
    placeText(numbers[4], left + 5 * u + 9, top, "");
    placeText(distanceLabel, left + u, top + v, "DISTANCE");
    placeText(numbers[1], left + 4 * u, top + v, "");
    numbers[1].colour = palette::highlight();
    placeText(distanceSlash, left + 5 * u, top + v, "/");
    placeText(numbers[5], left + 5 * u + 9, top + v, "");
    placeText(blocksLabel, left + u, top + 3 * v, "BLOCKS");
    placeText(numbers[2], left + 5 * u, top + 3 * v, "");
    placeText(efficiencyLabel, left + u, top + 4 * v, "EFFICIENCY");
    placeText(numbers[3], left + 5 * u, top + 4 * v, "");

    // Until the first real update every number reads "1" and both bars are full.
    for (Label& number : numbers) show(number, 1);
    timeBar.setValue(1, 1);
    distanceBar.setValue(1, 1);
}

void StatusPanel::show(Label& label, int value) {
    // Any int fits in 11 characters, which is within the short-string buffer
    // of the text, so a frame's update never touches the heap. In play a
    // counter keeps to three characters.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    // Most frames show the numbers of the frame before: those texts stay.
    if (label.text != std::string_view(digits, static_cast<std::size_t>(result.ptr - digits))) label.setText(digits);
}

void StatusPanel::update(const rules::Counters& counters) {
    for (int i = 0; i < rules::Counters::kCount; ++i) show(numbers[static_cast<std::size_t>(i)], counters[i]);
    timeBar.setValue(counters.timeLeft, counters.timeLimit);
    distanceBar.setValue(counters.distance, counters.distanceGoal);
}
