#include "status/Status.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/Kit.h"

namespace {

// Counter colours: the two values that run against a full mark (time,
// distance) stand out in yellow; everything else is white.
platform::Colour yellow() { return platform::makeColor(255, 242, 0); }

// Where one text goes and what it says; an empty text is a number that
// `update` fills in.
void placeText(StringForm& text, int x, int y, const char* content) {
    text.x = x;
    text.y = y;
    text.setText(content);
}

}  // namespace

void Status::setUp(Point position, PixelSize size) {
    width = size.width;
    height = size.height;
    x = position.x;
    y = position.y;

    // The lists get their final length before any pointer into them is
    // taken, and keep it until the next setUp: the members (and each bar's
    // own members) point into them.
    graphs = std::vector<GraphForm>(4);
    bars = std::vector<ProgressBar>(2);
    texts = std::vector<StringForm>(12);

    members.clear();
    for (GraphForm& graph : graphs) add(&graph);
    for (ProgressBar& bar : bars) add(&bar);
    for (StringForm& text : texts) add(&text);

    const int u = width / 6;
    const int v = height / 5;
    const int left = x;
    const int top = y;

    // Rows: time at the top, distance one unit down, the third unit left
    // empty, blocks and efficiency below it.
    const std::array<const char*, 4> iconFiles = {"Data/graphTime.bmp", "Data/graphDistance.bmp",
                                                  "Data/graphBlocks.bmp", "Data/graphEfficiency.bmp"};
    const std::array<int, 4> iconRows = {top, top + v, top + 3 * v, top + 4 * v};
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        GraphForm& icon = graphs.at(i);
        icon.handle = platform::loadImage(iconFiles.at(i));
        icon.x = left;
        icon.y = iconRows.at(i);
    }

    // Each bar loads its own pair of pictures and sits 30 pixels below the
    // top of its row, as wide as the panel.
    bars.at(0).loadGraphs("Data/blueBlock.bmp", "Data/whiteBlock.bmp", width, 7);
    bars.at(0).x = left;
    bars.at(0).y = top + 30;
    bars.at(1).loadGraphs("Data/blueBlock.bmp", "Data/whiteBlock.bmp", width, 7);
    bars.at(1).x = left;
    bars.at(1).y = top + v + 30;

    placeText(texts.at(6), left + u, top, "TIME");
    placeText(texts.at(0), left + 4 * u, top, "");
    texts.at(0).colour = yellow();
    placeText(texts.at(10), left + 5 * u, top, "/");
    placeText(texts.at(4), left + 5 * u + 9, top, "");
    placeText(texts.at(7), left + u, top + v, "DISTANCE");
    placeText(texts.at(1), left + 4 * u, top + v, "");
    texts.at(1).colour = yellow();
    placeText(texts.at(11), left + 5 * u, top + v, "/");
    placeText(texts.at(5), left + 5 * u + 9, top + v, "");
    placeText(texts.at(8), left + u, top + 3 * v, "BLOCKS");
    placeText(texts.at(2), left + 5 * u, top + 3 * v, "");
    placeText(texts.at(9), left + u, top + 4 * v, "EFFICIENCY");
    placeText(texts.at(3), left + 5 * u, top + 4 * v, "");

    // Until the first real update every number reads "1" and both bars are full.
    update(PlayCounters(PlayCounter::count, 1));
}

void Status::update(const PlayCounters& counters) {
    for (std::size_t i = 0; i < PlayCounter::count; ++i) {
        // Any int fits in 11 characters, which is within the short-string
        // buffer of the text, so a frame's update never touches the heap.
        // In play a counter keeps to three characters.
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits - 1, counters.at(i));
        *result.ptr = '\0';
        // Most frames show the numbers of the frame before: those texts stay.
        StringForm& text = texts.at(i);
        if (text.text != std::string_view(digits, result.ptr)) text.setText(digits);
    }
    bars.at(0).setValue(counters.at(PlayCounter::timeLeft), counters.at(PlayCounter::timeLimit));
    bars.at(1).setValue(counters.at(PlayCounter::distance), counters.at(PlayCounter::distanceGoal));
}
