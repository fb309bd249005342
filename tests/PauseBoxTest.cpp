// The boxes over a paused game: what each key chooses on each box, which
// line a point of the screen falls on, and where choosing leads.

#include "shell/PauseBox.h"

#include <gtest/gtest.h>

#include "platform/ScanCodes.h"
#include "shell/ShellScreens.h"

namespace {

using Entry = PauseBox::Entry;
using Outcome = PauseBox::Outcome;
using Page = PauseBox::Page;
using platform::KeyPress;

// Input reaches a PauseBox in two steps: entryFor turns a press, or entryAt a point, into an
// Entry, and choose turns that Entry into an Outcome and perhaps another page. The tests check
// each step on its own, on both pages, with no screen or running game. The helpers build the
// presses and bring a fresh box to the page a case needs.
KeyPress key(int code, bool alt = false) { return {.key = static_cast<std::uint8_t>(code), .alt = alt}; }
KeyPress button(platform::Button button) { return {.button = button}; }

// A box showing `page`.
PauseBox boxOn(Page page) {
    PauseBox box;
    box.open();
    // The same choice means two things: on the pause page it only leads to the question, on the
    // question it gives up. It is therefore made just once here.
    if (page == Page::GiveUp) box.choose(Entry::GiveUp);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(box.page(), page);
    return box;
}

}  // namespace

TEST(PauseBox, KeysChooseOnTheBoxShown) {
    struct Case {
        const char* name;
        Page page;
        KeyPress press;
        Entry entry;
    };
    // Q gives the same entry on both pages, and the page decides what it leads to. The presses
    // that do nothing on the pause page, such as Z or Alt+Q, go back from the question, so a slip
    // there does not end the game.
    const Case cases[] = {
        {"P resumes", Page::Pause, key(platform::key::kP), Entry::Resume},
        {"Escape resumes", Page::Pause, key(platform::key::kEscape), Entry::Resume},
        {"Pause resumes", Page::Pause, key(platform::key::kPause), Entry::Resume},
        {"Start resumes", Page::Pause, button(platform::Button::Start), Entry::Resume},
        {"Q asks", Page::Pause, key(platform::key::kQ), Entry::GiveUp},
        {"Alt+Q is no Q", Page::Pause, key(platform::key::kQ, true), Entry::None},
        {"Z does nothing", Page::Pause, key(platform::key::kZ), Entry::None},
        {"A does nothing", Page::Pause, button(platform::Button::A), Entry::None},
        {"Q again gives up", Page::GiveUp, key(platform::key::kQ), Entry::GiveUp},
        {"P goes back", Page::GiveUp, key(platform::key::kP), Entry::Back},
        {"Escape goes back", Page::GiveUp, key(platform::key::kEscape), Entry::Back},
        {"Z goes back", Page::GiveUp, key(platform::key::kZ), Entry::Back},
        {"Alt+Q goes back", Page::GiveUp, key(platform::key::kQ, true), Entry::Back},
        {"Start goes back", Page::GiveUp, button(platform::Button::Start), Entry::Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxOn(c.page).entryFor(c.press), c.entry);
    }
}

TEST(PauseBox, ChoosingMovesBetweenTheBoxesOrEndsThePause) {
    struct Case {
        Page page;
        Entry entry;
        Outcome outcome;
        Page after;
    };
    // An entry that belongs to the other page, such as Back on the pause page or Resume on the
    // question, changes nothing. Giving up leaves the box on the question.
    const Case cases[] = {
        {Page::Pause, Entry::Resume, Outcome::Resume, Page::Pause},
        {Page::Pause, Entry::GiveUp, Outcome::Stay, Page::GiveUp},
        {Page::Pause, Entry::Back, Outcome::Stay, Page::Pause},
        {Page::Pause, Entry::None, Outcome::Stay, Page::Pause},
        {Page::GiveUp, Entry::GiveUp, Outcome::GiveUp, Page::GiveUp},
        {Page::GiveUp, Entry::Back, Outcome::Stay, Page::Pause},
        {Page::GiveUp, Entry::Resume, Outcome::Stay, Page::GiveUp},
        {Page::GiveUp, Entry::None, Outcome::Stay, Page::GiveUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page) << ", entry " << int(c.entry));
        PauseBox box = boxOn(c.page);
        EXPECT_EQ(box.choose(c.entry), c.outcome);
        EXPECT_EQ(box.page(), c.after);
    }
    // Without the reset in open, a box left on the question would show it again at the next pause,
    // where a single Q gives up.
    PauseBox box = boxOn(Page::GiveUp);
    box.open();
    EXPECT_EQ(box.page(), Page::Pause) << "a new pause opens on the pause box";
}

// Each choice is a row of the panel around its text: a point on its text
// chooses it, rows meet without a gap, and the heading, the hint and the
// dimmed game around the panel choose nothing.
TEST(PauseBox, EachChoiceIsARowOfThePanel) {
    const ScreenRect panel = PauseBox::kPanel;
    for (const Page page : {Page::Pause, Page::GiveUp}) {
        SCOPED_TRACE(int(page));
        const PauseBox box = boxOn(page);
        int choices = 0;
        // -1 means no choice has been seen yet, so the first row has no neighbour to meet.
        int lastBottom = -1;
        for (const PauseBox::Line& line : box.lines()) {
            const int middle = line.y + shell::kLineHeight / 2;
            // This runs for the heading and the hint too: their entry is None, and the point on
            // them must give None.
            EXPECT_EQ(box.entryAt(panel.x + panel.width / 2, middle), line.entry) << line.text;
            if (line.entry == Entry::None) continue;
            choices += 1;
            const ScreenRect row = PauseBox::rectOf(line);
            EXPECT_EQ(row.x, panel.x);
            EXPECT_EQ(row.width, panel.width);
            EXPECT_GE(row.y, panel.y);
            EXPECT_LE(row.y + row.height, panel.y + panel.height);
            // The first and the last pixel row of the text must both lie in the row, so a click
            // anywhere in the text's height counts.
            EXPECT_TRUE(row.contains(row.x, line.y) && row.contains(row.x, line.y + shell::kLineHeight - 1));
            if (lastBottom >= 0) {
                // The bottom is one past the last pixel row: a row at y = 100 with height 30 ends
                // in pixel row 129, and the next must start at 130. This relies on lines() listing
                // the choices from top to bottom.
                EXPECT_EQ(row.y, lastBottom) << "rows meet";
            }
            lastBottom = row.y + row.height;
            // The nearest columns outside the panel, one on each side, at the height of a choice.
            EXPECT_EQ(box.entryAt(panel.x - 1, middle), Entry::None);
            EXPECT_EQ(box.entryAt(panel.x + panel.width, middle), Entry::None);
        }
        // Also keeps the test from passing when a page offers no choices and the row checks never
        // run.
        EXPECT_EQ(choices, 2);
    }
}
