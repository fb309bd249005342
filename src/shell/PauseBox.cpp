/*
 * Turns key presses and taps over a paused game into a choice, and the choice into a change of box
 * or the end of the pause. One table of lines per box feeds both the drawing and the hit test, so
 * what is seen and what can be tapped stay together. A press goes through entryFor and its result
 * through choose; only open and choose change the page.
 */
#include "shell/PauseBox.h"

#include <array>

#include "platform/ScanCodes.h"
#include "shell/ShellScreens.h"

namespace {

using Entry = PauseBox::Entry;
using Tone = PauseBox::Tone;

// Rows of 32 pixels around each choice's text, which meet without a gap.
constexpr int kRowHeight = 32;
constexpr int kRowAbove = (kRowHeight - shell::kLineHeight) / 2;

// Choices must stay 32 pixels apart, as 224 and 256 are, or their tap rows would overlap or leave
// a gap.
constexpr std::array<PauseBox::Line, 4> kPauseLines = {{
    {Entry::None, Tone::Heading, 188, "PAUSED"},
    {Entry::Resume, Tone::Choice, 224, "P, Esc or Start: resume"},
    {Entry::GiveUp, Tone::Choice, 256, "Q: give up"},
    {Entry::None, Tone::Hint, 288, "M: music on/off"},
}};

// Giving up sits at 224 here but at 256 on the pause box, so a second tap on the same spot lands
// on the way back.
constexpr std::array<PauseBox::Line, 3> kGiveUpLines = {{
    {Entry::None, Tone::Heading, 188, "GIVE UP THIS GAME?"},
    {Entry::GiveUp, Tone::Choice, 224, "Q again: give up"},
    {Entry::Back, Tone::Choice, 256, "Any other key: back"},
}};

platform::Colour colourOf(Tone tone) {
    switch (tone) {
    case Tone::Heading: return palette::highlight();
    case Tone::Choice: return palette::body();
    case Tone::Hint: return palette::hint();
    }
    return palette::body();
}

}  // namespace

bool PauseBox::isPauseKey(const platform::KeyPress& press) {
    return shell::isKey(press, platform::key::kEscape) || shell::isKey(press, platform::key::kP) ||
           shell::isKey(press, platform::key::kPause) || press.button == platform::Button::Start;
}

std::span<const PauseBox::Line> PauseBox::lines() const {
    if (page_ == Page::GiveUp) return kGiveUpLines;
    return kPauseLines;
}

ScreenRect PauseBox::rectOf(const Line& line) {
    if (line.entry == Entry::None) return ScreenRect{kPanel.x, line.y, 0, 0};
    return ScreenRect{kPanel.x, line.y - kRowAbove, kPanel.width, kRowHeight};
}

PauseBox::Entry PauseBox::entryAt(int x, int y) const {
    for (const Line& line : lines()) {
        if (rectOf(line).contains(x, y)) return line.entry;
    }
    return Entry::None;
}

PauseBox::Entry PauseBox::entryFor(const platform::KeyPress& press) const {
    // A tap chooses the line it lands on.
    if (press.target != 0) return entryAt(press.x, press.y);
    // Taps have returned by now, so one beside the choices gives None even on the asking box; only
    // a key there means back.
    const bool q = shell::isKey(press, platform::key::kQ);
    if (page_ == Page::GiveUp) return q ? Entry::GiveUp : Entry::Back;
    if (q) return Entry::GiveUp;
    return isPauseKey(press) ? Entry::Resume : Entry::None;
}

PauseBox::Outcome PauseBox::choose(Entry entry) {
    switch (page_) {
    case Page::Pause:
        if (entry == Entry::Resume) return Outcome::Resume;
        if (entry == Entry::GiveUp) page_ = Page::GiveUp;
        return Outcome::Stay;
    case Page::GiveUp:
        // The page stays on the asking box here, so open must run before the next pause.
        if (entry == Entry::GiveUp) return Outcome::GiveUp;
        if (entry == Entry::Back) page_ = Page::Pause;
        return Outcome::Stay;
    }
    return Outcome::Stay;
}

void PauseBox::draw() const {
    shell::drawPanel(kPanel.x, kPanel.y, kPanel.x + kPanel.width, kPanel.y + kPanel.height);
    for (const Line& line : lines()) shell::drawCentred(line.y, colourOf(line.tone), line.text);
}
