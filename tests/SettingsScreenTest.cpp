// The settings screen's answers to the player's keys: volumes in steps within
// their range, switches, and keys bound, swapped, cleared and refused.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ScanCodes.h"
#include "shell/SettingsScreen.h"

namespace {

using platform::KeyPress;
using Line = SettingsScreen::Line;
using Outcome = SettingsScreen::Outcome;
namespace key = platform::key;

// Scan codes of two keys that the default bindings leave free, so binding them disturbs no other
// action.
constexpr int kA = 30;
constexpr int kSpace = 57;

// The other fields keep their defaults, so the press carries a key and neither button nor tap. The
// cast is needed because braces refuse to narrow an int.
KeyPress press(int code) { return {.key = static_cast<std::uint8_t>(code)}; }

// Opens the screen on the defaults with `before` applied and presses `keys`
// in turn; returns the last outcome.
struct Pressed {
    // The screen is returned along with the outcome, so a test can also ask for its settings,
    // chosen line and slot.
    SettingsScreen screen;
    Outcome last = Outcome::Stay;
};

// Each call opens a fresh screen, so cases do not affect one another. With an empty list the
// outcome remains Stay.
Pressed pressAll(const std::vector<KeyPress>& keys, Settings before = {}) {
    Pressed result;
    result.screen.open(before);
    for (const KeyPress& each : keys) result.last = result.screen.press(each);
    return result;
}

// Down `lines` times from the top.
std::vector<KeyPress> to(Line line, std::vector<KeyPress> then) {
    // The line's enum value is the number of Down presses, which works as long as the values
    // follow the order on the screen from 0.
    std::vector<KeyPress> keys(static_cast<std::size_t>(line), press(key::kDown));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

TEST(SettingsScreen, VolumesAndSwitches) {
    Settings quiet;
    // One step above the bottom: the first Left reaches 0 and the second must stay there instead
    // of going to -10.
    quiet.musicVolume = 10;
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        Settings before;
        int music, effects;
        bool fullscreen, classic;
    };
    // Either direction flips a switch, so Right and then Left turn classic on and off again. In
    // the wrapping case, Left on the Back line does nothing. Had Up stayed on the top line, the
    // music would have dropped to 90.
    const Case cases[] = {
        {"music down a step", {press(key::kLeft)}, {}, 90, 100, false, false},
        {"music stops at 100", {press(key::kRight)}, {}, 100, 100, false, false},
        {"music stops at 0", {press(key::kLeft), press(key::kLeft)}, quiet, 0, 100, false, false},
        {"effects", to(Line::Effects, {press(key::kLeft), press(key::kLeft)}), {}, 100, 80, false, false},
        {"fullscreen with Return", to(Line::Fullscreen, {press(key::kReturn)}), {}, 100, 100, true, false},
        {"classic with Right, twice", to(Line::Classic, {press(key::kRight), press(key::kLeft)}), {}, 100, 100, false,
         false},
        {"classic with the controller's A", to(Line::Classic, {{.button = platform::Button::A}}), {}, 100, 100, false,
         true},
        {"up from the top wraps to Back", {press(key::kUp), press(key::kLeft)}, {}, 100, 100, false, false},
    };
    for (const Case& test : cases) {
        const Settings after = pressAll(test.keys, test.before).screen.settings();
        EXPECT_EQ(after.musicVolume, test.music) << test.name;
        EXPECT_EQ(after.effectsVolume, test.effects) << test.name;
        EXPECT_EQ(after.fullscreen, test.fullscreen) << test.name;
        EXPECT_EQ(after.classic, test.classic) << test.name;
    }
}

TEST(SettingsScreen, BindingKeys) {
    const auto defaults = platform::KeyBindings::defaults();
    // Takes the bindings by value and returns the changed copy, so calls can be nested for two
    // changes. The action numbers follow the bindings' own order, as in 0 for TurnLeft, 3 for
    // Right and 4 for Drop. A code of 0 is an empty slot.
    auto bound = [](platform::KeyBindings keys, int action, int slot, int code) {
        keys.keys[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(code);
        return keys;
    };
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        platform::KeyBindings expected;
        Outcome last;
    };
    // In the swap, X goes to the first action and the Z it replaces goes to the second, so neither
    // is left without a key. Into an empty slot there is nothing to give back, so X is refused.
    // Clearing a key needs another one in the action: Right first gets A in its second slot, and
    // only then can its first be emptied. Reset reports Changed even when the keys are already the
    // defaults.
    const Case cases[] = {
        {"a first key", to(Line::TurnLeft, {press(key::kReturn), press(kA)}), bound(defaults, 0, 0, kA),
         Outcome::Changed},
        {"a second key", to(Line::Drop, {press(key::kRight), press(key::kReturn), press(kSpace)}),
         bound(defaults, 4, 1, kSpace), Outcome::Changed},
        {"a key of another action swaps",
         to(Line::TurnLeft, {press(key::kReturn), press(key::kX)}), bound(bound(defaults, 0, 0, key::kX), 1, 0, key::kZ),
         Outcome::Changed},
        {"the only key of another action is not taken into an empty slot",
         to(Line::TurnLeft, {press(key::kRight), press(key::kReturn), press(key::kX)}), defaults, Outcome::Stay},
        {"a reserved key is refused", to(Line::Left, {press(key::kReturn), press(key::kP)}), defaults, Outcome::Stay},
        {"Escape cancels", to(Line::Left, {press(key::kReturn), press(key::kEscape)}), defaults, Outcome::Stay},
        {"an action keeps its last key", to(Line::Right, {press(key::kBackspace)}), defaults, Outcome::Stay},
        {"a second key can be cleared",
         to(Line::Right, {press(key::kRight), press(key::kReturn), press(kA), press(key::kLeft), press(key::kDelete)}),
         bound(bound(defaults, 3, 1, kA), 3, 0, 0), Outcome::Changed},
        {"reset", to(Line::ResetKeys, {press(key::kReturn)}), defaults, Outcome::Changed},
    };
    for (const Case& test : cases) {
        const Pressed pressed = pressAll(test.keys);
        EXPECT_EQ(pressed.screen.settings().keys, test.expected) << test.name;
        EXPECT_EQ(pressed.last, test.last) << test.name;
        // Waiting for a key must be over in every case, after a refusal or a cancel as much as
        // after a binding.
        EXPECT_FALSE(pressed.screen.capturing()) << test.name;
    }
}

TEST(SettingsScreen, LeavingKeys) {
    // Escape, S and the controller's B each leave from the top line, with no need to go to Back
    // first.
    for (const KeyPress leave : {press(key::kEscape), press(key::kS), KeyPress{.button = platform::Button::B}}) {
        EXPECT_EQ(pressAll({leave}).last, Outcome::Leave);
    }
    EXPECT_EQ(pressAll(to(Line::Back, {press(key::kReturn)})).last, Outcome::Leave);
    // While a key is awaited, Escape cancels rather than leaves.
    EXPECT_EQ(pressAll(to(Line::Drop, {press(key::kReturn), press(key::kEscape)})).last, Outcome::Stay);
}

// A tap in the middle of `line`'s text, in the left or right half.
KeyPress tapOn(Line line, bool right, int x = -1) {
    // Lines are 26 apart, so the first is tapped at 84 + 8 = 92 and the next at 118. These numbers
    // have to follow the screen's layout.
    const int y = 84 + static_cast<int>(line) * 26 + 8;
    // A negative `x` means the side decides: 480 and 160 are the middles of the right and left
    // halves of a 640 wide picture. An `x` of 0 or more is used as given, for tapping a certain
    // slot.
    return {.target = 5, .x = static_cast<std::int16_t>(x >= 0 ? x : right ? 480 : 160), .y = static_cast<std::int16_t>(y)};
}

TEST(SettingsScreen, Taps) {
    struct Case {
        const char* name;
        std::vector<KeyPress> taps;
        int music, effects;
        bool classic;
        Line line;
        Outcome last;
    };
    // The screen opens on Music, so one tap there already changes it, from 100 to 90. Effects
    // needs two taps: the first only chooses the line and gives Stay, the second lowers it. Back
    // is the exception and acts on the first tap.
    const Case cases[] = {
        {"the chosen line's left half lowers", {tapOn(Line::Music, false)}, 90, 100, false, Line::Music, Outcome::Changed},
        {"its right half raises", {tapOn(Line::Music, false), tapOn(Line::Music, true)}, 100, 100, false, Line::Music,
         Outcome::Changed},
        {"another line is chosen first", {tapOn(Line::Effects, false)}, 100, 100, false, Line::Effects, Outcome::Stay},
        {"and then changed", {tapOn(Line::Effects, false), tapOn(Line::Effects, false)}, 100, 90, false, Line::Effects,
         Outcome::Changed},
        {"a switch switches", {tapOn(Line::Classic, true), tapOn(Line::Classic, true)}, 100, 100, true, Line::Classic,
         Outcome::Changed},
        {"Back leaves at once", {tapOn(Line::Back, false)}, 100, 100, false, Line::Back, Outcome::Leave},
        {"above the lines nothing", {{.target = 5, .x = 300, .y = 30}}, 100, 100, false, Line::Music, Outcome::Stay},
        {"below them nothing", {{.target = 5, .x = 300, .y = 400}}, 100, 100, false, Line::Music, Outcome::Stay},
    };
    for (const Case& test : cases) {
        const Pressed tapped = pressAll(test.taps);
        EXPECT_EQ(tapped.screen.settings().musicVolume, test.music) << test.name;
        EXPECT_EQ(tapped.screen.settings().effectsVolume, test.effects) << test.name;
        EXPECT_EQ(tapped.screen.settings().classic, test.classic) << test.name;
        // Checks that a tap moves the choice to its line, and that a tap outside the lines leaves
        // it on Music.
        EXPECT_EQ(tapped.screen.line(), test.line) << test.name;
        EXPECT_EQ(tapped.last, test.last) << test.name;
    }
    // Keys are bound with the keyboard: a tap on a key line chooses its slot
    // and waits for no key; a tap while a key is awaited stops waiting.
    const Pressed slot = pressAll({tapOn(Line::Drop, true, 450)});
    EXPECT_EQ(slot.screen.line(), Line::Drop);
    // Slots count from 0, so the tap at 450 fell on the second key.
    EXPECT_EQ(slot.screen.slot(), 1);
    EXPECT_FALSE(slot.screen.capturing());
    // Return starts the wait for a key, and the tap that follows on the same line must end it.
    EXPECT_FALSE(pressAll(to(Line::Drop, {press(key::kReturn), tapOn(Line::Drop, false)})).screen.capturing());
}

}  // namespace
