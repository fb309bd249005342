// Touch sequences against the presses they make. A sequence is written as
// the fingers' events with their times; the presses are read a frame at a
// time and written as letters, '.' for a frame with nothing pressed: "R.R"
// is Right, a frame released, Right again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TouchGestures.h"

namespace {

using platform::GameKey;
using platform::TouchGestures;
using platform::TouchTarget;

constexpr float kCell = 25;

struct Touch {
    enum Kind : char { Down = 'd', Move = 'm', Up = 'u', Cancel = 'c', Turned = 't' };
    Kind kind;
    int finger = 0;
    float x = 0;  // in cells from the touch's own origin
    float y = 0;
    unsigned ms = 0;
};

struct Outcome {
    std::string presses;  // as letters, frame by frame, until none wait
    int tapped = 0;       // the last target tapped
};

char letterOf(platform::GameKeys keys) {
    if (keys.held(GameKey::Left)) return 'L';
    if (keys.held(GameKey::Right)) return 'R';
    if (keys.held(GameKey::TurnLeft)) return 'Z';
    if (keys.held(GameKey::TurnRight)) return 'X';
    if (keys.held(GameKey::Drop)) return 'D';
    return '.';
}

// Reads frames until nothing more is pressed; the trailing released frame
// is left out.
std::string drain(TouchGestures& gestures) {
    std::string presses;
    for (int frame = 0; frame < 200; ++frame) {
        presses += letterOf(gestures.nextFrame());
        if (!gestures.waiting() && presses.back() == '.') break;
    }
    while (!presses.empty() && presses.back() == '.') presses.pop_back();
    return presses;
}

// Plays `touches` (positions in cells from (4, 8), the middle of the field)
// onto a recogniser with one target, id 7, over the top-left cell.
Outcome play(const std::vector<Touch>& touches) {
    TouchGestures gestures;
    const TouchTarget target{0, 0, 25, 25, 7};
    gestures.setTargets(&target, 1);
    Outcome outcome;
    for (const Touch& touch : touches) {
        const float x = (4 + touch.x) * kCell;
        const float y = (8 + touch.y) * kCell;
        switch (touch.kind) {
        case Touch::Down: gestures.down(touch.finger, x, y, touch.ms); break;
        case Touch::Move: gestures.move(touch.finger, x, y, touch.ms); break;
        case Touch::Up:
            if (const int id = gestures.up(touch.finger, x, y, touch.ms)) outcome.tapped = id;
            break;
        case Touch::Cancel: gestures.cancel(touch.finger); break;
        case Touch::Turned: gestures.pictureMoved(); break;
        }
    }
    outcome.presses = drain(gestures);
    return outcome;
}

// A finger sliding from x0 to x1 cells at row y, one event every 16 ms
// from `ms`, a step of `step` cells each.
std::vector<Touch> slide(int finger, float x0, float x1, float y, unsigned ms, float step = 0.25f) {
    std::vector<Touch> touches;
    const float way = x1 > x0 ? step : -step;
    for (float x = x0 + way; way > 0 ? x <= x1 : x >= x1; x += way) {
        ms += 16;
        touches.push_back({Touch::Move, finger, x, y, ms});
    }
    return touches;
}

std::vector<Touch> operator+(std::vector<Touch> a, const std::vector<Touch>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    std::vector<Touch> touches;
    const char* presses;
    int tapped = 0;
};

TEST(TouchGestures, TouchSequencesMakeTheirPresses) {
    // Positions in cells; times in milliseconds.
    const Case cases[] = {
        {"a short still touch turns one way", {{Touch::Down, 1, 0, 0, 0}, {Touch::Up, 1, 0.2f, 0, 120}}, "Z"},
        {"a touch held too long is no tap", {{Touch::Down, 1, 0, 0, 0}, {Touch::Up, 1, 0, 0, 260}}, ""},
        {"a touch that wanders half a cell is no tap", {{Touch::Down, 1, 0, 0, 0}, {Touch::Up, 1, 0, 0.5f, 100}}, ""},
        {"two fingers tapped together turn the other way",
         {{Touch::Down, 1, 0, 0, 0}, {Touch::Down, 2, 2, 0, 30}, {Touch::Up, 1, 0, 0, 120}, {Touch::Up, 2, 2, 0, 140}},
         "X"},
        {"three fingers do nothing",
         {{Touch::Down, 1, 0, 0, 0},
          {Touch::Down, 2, 2, 0, 10},
          {Touch::Down, 3, 4, 0, 20},
          {Touch::Up, 1, 0, 0, 100},
          {Touch::Up, 2, 2, 0, 100},
          {Touch::Up, 3, 4, 0, 100}},
         ""},
        {"a drag right steps a press per cell, each followed by a released frame",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}} + slide(1, 0, 3, 0, 0) + std::vector<Touch>{{Touch::Up, 1, 3, 0, 400}},
         "R.R.R"},
        {"a drag that comes back takes back the steps still waiting",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}} + slide(1, 0, 3, 0, 0) + slide(1, 3, 1, 0, 200) +
             std::vector<Touch>{{Touch::Up, 1, 1, 0, 500}},
         "R"},
        {"a drag past the field waits at most a field's width of steps",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}} + slide(1, 0, -20, 0, 0, 1) +
             std::vector<Touch>{{Touch::Up, 1, -20, 0, 400}},
         "L.L.L.L.L.L.L.L.L.L.L.L.L.L.L.L"},
        {"a quick stroke down drops", {{Touch::Down, 1, 0, 0, 0}, {Touch::Move, 1, 0, 1, 50}, {Touch::Up, 1, 0, 1.6f, 100}},
         "D"},
        {"a slow stroke down is no flick",
         {{Touch::Down, 1, 0, 0, 0}, {Touch::Move, 1, 0, 1, 200}, {Touch::Move, 1, 0, 2, 400}, {Touch::Up, 1, 0, 2.5f, 500}},
         ""},
        {"the last 0.15 s of a slow drag can still flick",
         {{Touch::Down, 1, 0, 0, 0}, {Touch::Move, 1, 0, 1, 300}, {Touch::Move, 1, 0, 2, 350}, {Touch::Up, 1, 0, 2.6f, 420}},
         "D"},
        {"a flick drops the steps still waiting and ends the drag",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}} + slide(1, 0, 3, 0, 0) +
             std::vector<Touch>{{Touch::Move, 1, 3, 2, 250}, {Touch::Move, 1, 6, 2, 300}, {Touch::Up, 1, 6, 2, 320}},
         "D"},
        {"a second finger ends the steering",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}, {Touch::Move, 1, 2, 0, 100}, {Touch::Down, 2, 5, 0, 110}} +
             slide(1, 2, 6, 0, 110) + std::vector<Touch>{{Touch::Up, 1, 6, 0, 500}, {Touch::Up, 2, 5, 0, 510}},
         "R.R"},
        {"a cancelled touch presses nothing, and what waited is dropped",
         std::vector<Touch>{{Touch::Down, 1, 0, 0, 0}} + slide(1, 0, 3, 0, 0) +
             std::vector<Touch>{{Touch::Cancel, 1, 3, 0, 220}, {Touch::Down, 2, 0, 0, 300}, {Touch::Cancel, 2, 0, 0, 320}},
         ""},
        {"a turn of the device mid-drag moves nothing by itself",
         {{Touch::Down, 1, 0, 0, 0},
          {Touch::Move, 1, 1, 0, 50},
          {Touch::Turned, 1, 0, 0, 60},
          {Touch::Move, 1, -3, 4, 70},
          {Touch::Move, 1, -2, 4, 90},
          {Touch::Up, 1, -2, 4, 400}},
         "R.R"},
        {"a tap on a target chooses it and presses nothing",
         {{Touch::Down, 1, -3.8f, -7.8f, 0}, {Touch::Up, 1, -3.8f, -7.8f, 100}}, "", 7},
        {"a drag from a target steers nothing",
         std::vector<Touch>{{Touch::Down, 1, -3.8f, -7.8f, 0}} + slide(1, -3.8f, 0, -7.8f, 0) +
             std::vector<Touch>{{Touch::Up, 1, 0, -7.8f, 400}},
         ""},
        {"taps one after another turn each time",
         {{Touch::Down, 1, 0, 0, 0}, {Touch::Up, 1, 0, 0, 50}, {Touch::Down, 2, 0, 0, 80}, {Touch::Up, 2, 0, 0, 120}}, "Z.Z"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = play(c.touches);
        EXPECT_EQ(outcome.presses, c.presses) << c.name;
        EXPECT_EQ(outcome.tapped, c.tapped) << c.name;
    }
}

TEST(TouchGestures, AStepIsACellAsShownAndPressesMadeMeanwhileWaitTheirTurn) {
    TouchGestures gestures;
    // The picture shown so small that a cell's step is two cells' pixels.
    gestures.setCellSize(2 * kCell);
    gestures.down(1, 100, 200, 0);
    gestures.move(1, 100 + 3 * kCell, 200, 16);
    EXPECT_EQ(letterOf(gestures.nextFrame()), 'R');
    // A step made while the last press is held waits for the released frame.
    gestures.move(1, 100 + 4 * kCell, 200, 32);
    EXPECT_EQ(letterOf(gestures.nextFrame()), '.');
    EXPECT_EQ(letterOf(gestures.nextFrame()), 'R');
    EXPECT_EQ(letterOf(gestures.nextFrame()), '.');
    EXPECT_EQ(letterOf(gestures.nextFrame()), '.');
    gestures.up(1, 100 + 4 * kCell, 200, 400);
    // A screen left with presses waiting forgets them.
    gestures.down(2, 100, 200, 500);
    gestures.up(2, 100, 200, 550);
    gestures.forget();
    EXPECT_EQ(drain(gestures), "");
}

}  // namespace
