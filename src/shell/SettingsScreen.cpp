/*
 * Lets the player edit a private copy of the settings, line by line, with keys, a controller or
 * taps. A press goes to tap() if it hit a touch target, to capture() while a key is awaited, and
 * otherwise through moveOf() to the method for that move. Those methods change the copy, the
 * chosen line and slot or the message, and return an Outcome that tells the caller whether to
 * fetch the settings or leave. draw() shows this state without changing it, so open() has to come
 * first to fill it.
 */
#include "shell/SettingsScreen.h"

#include <algorithm>
#include <cstdio>

#include "platform/KeyNames.h"
#include "platform/ScanCodes.h"
#include "shell/ShellScreens.h"

namespace {

constexpr int kVolumeStep = 10;
// tap() works back from the same top and spacing that draw() uses, so a tap lands on the line seen
// there.
constexpr int kLinesTop = 84;
constexpr int kLineSpacing = 26;
constexpr int kLabelX = 72;
/// The chosen line's mark, left of its label.
constexpr int kMarkX = 48;
constexpr int kValueX = 300;
constexpr int kSecondSlotX = 440;

// In the order of Line, since the line's number is the index here.
constexpr std::array<const char*, SettingsScreen::kLineCount> kLabels = {
    "Music volume", "Effects volume", "Fullscreen", "Classic screens", "Turn left", "Turn right",
    "Move left",    "Move right",     "Drop",       "Reset keys",      "Back",
};

enum class Move { None, Up, Down, Left, Right, Confirm, Clear, Leave };

// A controller button decides first, and the key counts only when there is none. Return with Alt
// held gives None, so that combination does not also confirm a line.
Move moveOf(const platform::KeyPress& press) {
    using platform::Button;
    switch (press.button) {
    case Button::Up: return Move::Up;
    case Button::Down: return Move::Down;
    case Button::Left: return Move::Left;
    case Button::Right: return Move::Right;
    case Button::A: return Move::Confirm;
    case Button::B:
    case Button::Start: return Move::Leave;
    case Button::None: break;
    }
    switch (press.key) {
    case platform::key::kUp: return Move::Up;
    case platform::key::kDown: return Move::Down;
    case platform::key::kLeft: return Move::Left;
    case platform::key::kRight: return Move::Right;
    case platform::key::kReturn:
    case platform::key::kNumpadEnter: return press.alt ? Move::None : Move::Confirm;
    case platform::key::kBackspace:
    case platform::key::kDelete: return Move::Clear;
    case platform::key::kEscape:
    case platform::key::kS: return Move::Leave;
    default: return Move::None;
    }
}

const char* onOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

void SettingsScreen::open(const Settings& settings) {
    settings_ = settings;
    line_ = 0;
    slot_ = 0;
    capturing_ = false;
    message_[0] = '\0';
}

// Relies on the five key lines standing together in Line, from TurnLeft to Drop.
bool SettingsScreen::isKeyLine(Line line) { return line >= Line::TurnLeft && line <= Line::Drop; }

int SettingsScreen::action() const { return line_ - static_cast<int>(Line::TurnLeft); }

// Text longer than the buffer is cut off, and a percent sign in it is printed as it is.
void SettingsScreen::say(const char* message) { std::snprintf(message_.data(), message_.size(), "%s", message); }

SettingsScreen::Outcome SettingsScreen::press(const platform::KeyPress& press) {
    if (press.target != 0) return tap(press.x, press.y);
    // Comes before moveOf() so that the arrows and other keys that steer the screen can themselves
    // be bound.
    if (capturing_) return capture(press);
    switch (moveOf(press)) {
    case Move::Up: return move(-1);
    case Move::Down: return move(1);
    case Move::Left: return change(-1);
    case Move::Right: return change(1);
    case Move::Confirm: return confirm();
    case Move::Clear: return clearSlot();
    case Move::Leave: return Outcome::Leave;
    case Move::None: break;
    }
    return Outcome::Stay;
}

SettingsScreen::Outcome SettingsScreen::tap(int x, int y) {
    // A tap gives up waiting for a key.
    capturing_ = false;
    // Each line's band reaches half a gap above and below its text.
    const int bandTop = kLinesTop - (kLineSpacing - shell::kLineHeight) / 2;
    if (y < bandTop) return Outcome::Stay;
    const int index = (y - bandTop) / kLineSpacing;
    if (index >= kLineCount) return Outcome::Stay;
    const bool rightHalf = x >= platform::kScreenWidth / 2;
    const Line tapped = static_cast<Line>(index);
    if (isKeyLine(tapped)) {
        line_ = index;
        slot_ = x >= kSecondSlotX ? 1 : 0;
        message_[0] = '\0';
        return Outcome::Stay;
    }
    if (index != line_ && tapped != Line::ResetKeys && tapped != Line::Back) return move(index - line_);
    line_ = index;
    return tapped == Line::ResetKeys || tapped == Line::Back ? confirm() : change(rightHalf ? 1 : -1);
}

SettingsScreen::Outcome SettingsScreen::move(int lines) {
    line_ = (line_ + lines + kLineCount) % kLineCount;
    message_[0] = '\0';
    return Outcome::Stay;
}

// Volumes stop at the ends of 0 to 100, so 95 goes up to 100, and they report Changed even when
// already there. The two switches flip whichever way the step points. On a key line the step picks
// the slot, which is no setting, hence Stay.
SettingsScreen::Outcome SettingsScreen::change(int step) {
    switch (line()) {
    case Line::Music:
        settings_.musicVolume = std::clamp(settings_.musicVolume + step * kVolumeStep, 0, 100);
        return Outcome::Changed;
    case Line::Effects:
        settings_.effectsVolume = std::clamp(settings_.effectsVolume + step * kVolumeStep, 0, 100);
        return Outcome::Changed;
    case Line::Fullscreen:
    case Line::Classic:
        return confirm();
    default:
        if (isKeyLine(line())) slot_ = std::clamp(slot_ + step, 0, 1);
        return Outcome::Stay;
    }
}

SettingsScreen::Outcome SettingsScreen::confirm() {
    switch (line()) {
    case Line::Fullscreen:
        settings_.fullscreen = !settings_.fullscreen;
        return Outcome::Changed;
    case Line::Classic:
        settings_.classic = !settings_.classic;
        return Outcome::Changed;
    case Line::ResetKeys:
        settings_.keys = platform::KeyBindings::defaults();
        say("Keys reset to Z, X, Left, Right, Down");
        return Outcome::Changed;
    case Line::Back:
        return Outcome::Leave;
    default:
        if (!isKeyLine(line())) return Outcome::Stay;
        // From here the next key press goes to capture(), which binds it to the chosen line and
        // slot.
        capturing_ = true;
        std::snprintf(message_.data(), message_.size(), "Press a key for %s (Esc: cancel)", kLabels[line_]);
        return Outcome::Stay;
    }
}

SettingsScreen::Outcome SettingsScreen::capture(const platform::KeyPress& press) {
    if (press.button == platform::Button::B || press.button == platform::Button::Start ||
        press.key == platform::key::kEscape) {
        capturing_ = false;
        message_[0] = '\0';
        return Outcome::Stay;
    }
    // Presses without a key code, such as other controller buttons, leave the screen waiting. So
    // do repeats, or holding Return a moment too long after choosing the line would offer Return
    // as the new key.
    if (press.key == 0 || press.repeat) return Outcome::Stay;
    // Waiting ends before the key is judged, so after a refusal the player has to confirm the line
    // again.
    capturing_ = false;
    const int code = press.key;
    if (platform::isReservedKey(code)) {
        std::snprintf(message_.data(), message_.size(), "%s is kept by the game", platform::keyName(code));
        return Outcome::Stay;
    }
    auto& keys = settings_.keys.keys;
    // A reference into the settings copy: assigning to it below is what binds the key.
    auto& slot = keys[static_cast<std::size_t>(action())][static_cast<std::size_t>(slot_)];
    const std::uint8_t old = slot;
    // A key already bound elsewhere swaps places with this slot's key.
    for (std::size_t other = 0; other < keys.size(); ++other) {
        for (auto& otherSlot : keys[other]) {
            if (&otherSlot == &slot || otherSlot != code) continue;
            // With this slot empty, the swap would leave the other slot empty, so it is refused if
            // that action has no second key. Where both are filled, say Z here and X there,
            // pressing X puts X here and Z there.
            if (old == 0 && (keys[other][0] == 0 || keys[other][1] == 0)) {
                std::snprintf(message_.data(), message_.size(), "%s is the only key of %s", platform::keyName(code),
                              kLabels[static_cast<std::size_t>(Line::TurnLeft) + other]);
                return Outcome::Stay;
            }
            otherSlot = old;
        }
    }
    slot = static_cast<std::uint8_t>(code);
    message_[0] = '\0';
    return Outcome::Changed;
}

SettingsScreen::Outcome SettingsScreen::clearSlot() {
    if (!isKeyLine(line())) return Outcome::Stay;
    auto& keys = settings_.keys.keys[static_cast<std::size_t>(action())];
    // The other slot must hold a key, so clearing never takes an action's last one.
    if (keys[static_cast<std::size_t>(1 - slot_)] == 0) {
        say("Every action needs a key");
        return Outcome::Stay;
    }
    keys[static_cast<std::size_t>(slot_)] = 0;
    return Outcome::Changed;
}

void SettingsScreen::draw() const {
    using namespace shell;
    drawPanel(24, 24, 616, 456);
    drawCentred(40, palette::highlight(), "SETTINGS");
    char value[48];
    for (int index = 0; index < kLineCount; ++index) {
        const Line shown = static_cast<Line>(index);
        const bool chosen = index == line_;
        const platform::Colour colour = chosen ? palette::highlight() : palette::body();
        const int y = kLinesTop + index * kLineSpacing;
        if (chosen) platform::drawText(kMarkX, y, colour, ">");
        platform::drawText(kLabelX, y, colour, kLabels[static_cast<std::size_t>(index)]);
        switch (shown) {
        case Line::Music:
        case Line::Effects:
            std::snprintf(value, sizeof value, "< %d%% >",
                          shown == Line::Music ? settings_.musicVolume : settings_.effectsVolume);
            platform::drawText(kValueX, y, colour, value);
            break;
        case Line::Fullscreen:
        case Line::Classic:
            platform::drawText(kValueX, y, colour,
                               onOff(shown == Line::Fullscreen ? settings_.fullscreen : settings_.classic));
            break;
        default:
            if (!isKeyLine(shown)) break;
            for (int slot = 0; slot < platform::KeyBindings::kKeysPerAction; ++slot) {
                const int code = settings_.keys.keys[static_cast<std::size_t>(index - static_cast<int>(Line::TurnLeft))]
                                                    [static_cast<std::size_t>(slot)];
                const char* name = code == 0 ? "-" : platform::keyName(code);
                const bool mark = chosen && slot == slot_;
                if (mark && capturing_) name = "?";
                // Brackets and spaces both put one character before the name, so it starts at the
                // same place whether marked or not.
                std::snprintf(value, sizeof value, mark ? "[%s]" : " %s ", name);
                platform::drawText(slot == 0 ? kValueX : kSecondSlotX, y, colour, value);
            }
            break;
        }
    }
    // One spacing below the last line plus 4 pixels: 84 + 11 * 26 + 4 = 374, which stays above the
    // hints at 420.
    const int messageY = kLinesTop + kLineCount * kLineSpacing + 4;
    if (message_[0] != '\0') drawCentred(messageY, palette::highlight(), message_.data());
    drawCentred(420, palette::hint(), "Up/Down: choose   Left/Right: change   Return: set key");
    drawCentred(436, palette::hint(), "Backspace: clear key   Esc or S: back to the title");
}
