/*
 * Keeps fixed tables of buttons, each pairing the box it is drawn in with the area a tap may hit.
 * Drawing and aiming choose between the title's and play's tables by the same visibility test, so
 * a button takes taps only in a scene that draws it. The shell's own screens skip that test and
 * use one undrawn target over everything.
 */
#include "shell/TouchButtons.h"

#include <array>
#include <iterator>

#include "platform/ShellKit.h"
#include "shell/ShellScreens.h"

namespace {

using Button = TouchButtons::Button;
using platform::TouchTarget;

// Along the title's bottom strip, right of the records' line; a tap may
// miss a button by a little and still find it.
constexpr std::array<Button, 2> kTitleButtons = {{
    {TouchButtons::kSettings, "Settings", {404, 448, 102, 26}, {396, 432, 514, 480, TouchButtons::kSettings}},
    {TouchButtons::kWatchBest, "Best game", {522, 448, 106, 26}, {514, 432, 640, 480, TouchButtons::kWatchBest}},
}};

// Over the background, right of the title line.
constexpr std::array<Button, 1> kPlayButtons = {{
    {TouchButtons::kPause, "II", {596, 8, 36, 32}, {568, 0, 640, 64, TouchButtons::kPause}},
}};

constexpr std::array<Button, 1> kWholeScreen = {{
    {TouchButtons::kScreen, "", {}, {0, 0, platform::kScreenWidth, platform::kScreenHeight, TouchButtons::kScreen}},
}};

}  // namespace

bool TouchButtons::shows(Scene scene) const {
    return visible && platform::touchScreen() && (scene == Scene::Title || scene == Scene::Play);
}

void TouchButtons::afterScene(const Program& program) {
    if (!shows(program.scene())) return;
    const bool title = program.scene() == Scene::Title;
    const Button* first = title ? kTitleButtons.data() : kPlayButtons.data();
    const Button* last = first + (title ? kTitleButtons.size() : kPlayButtons.size());
    for (const Button* button = first; button != last; ++button) {
        const ScreenRect& box = button->drawn;
        shell::drawPanel(box.x, box.y, box.x + box.width, box.y + box.height);
        // Centres the label in its drawn box, not in the larger touch area: a label 62 wide in the
        // 102 wide "Settings" box starts at 404 + 20 = 424.
        const int textX = box.x + (box.width - platform::textWidth(button->label)) / 2;
        const int textY = box.y + (box.height - shell::kLineHeight) / 2;
        platform::drawText(textX, textY, palette::body(), button->label);
    }
}

void TouchButtons::aim(Scene scene, bool shellScreen) {
    const Button* buttons = nullptr;
    int count = 0;
    if (shellScreen) {
        buttons = kWholeScreen.data();
        count = static_cast<int>(kWholeScreen.size());
    } else if (shows(scene) && scene == Scene::Title) {
        buttons = kTitleButtons.data();
        count = static_cast<int>(kTitleButtons.size());
    } else if (shows(scene)) {
        buttons = kPlayButtons.data();
        count = static_cast<int>(kPlayButtons.size());
    }
    // The tables are constants, so the same pointer and count mean the same targets. The count
    // starts at -1, which no table has, so even a first call that aims at nothing (null and 0)
    // gets through and clears the targets.
    if (buttons == aimed_ && count == aimedCount_) return;
    aimed_ = buttons;
    aimedCount_ = count;
    std::array<TouchTarget, platform::TouchGestures::kMaxTargets> targets{};
    for (int i = 0; i < count; ++i) targets[static_cast<std::size_t>(i)] = buttons[i].touched;
    platform::setTouchTargets(targets.data(), count);
}
