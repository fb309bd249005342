#pragma once
// The boxes over a paused game: the pause box (resume, give up) and the box
// that asks once more before the game is given up. Every line a player can
// choose stands in one table with its rectangle on the screen, so that a
// key and a pointer or a touch on the line choose it the same way.

#include <span>

#include "draw/Geometry.h"
#include "platform/ShellKit.h"

/// Which box shows over the paused game, what its keys choose, and where
/// its lines are.
class PauseBox {
public:
    /// The boxes.
    enum class Page {
        Pause,   ///< "PAUSED": resume, give up, the music's key
        GiveUp,  ///< asks whether to give the game up: give up, back
    };
    /// The lines a player can choose.
    enum class Entry {
        None,    ///< no line
        Resume,  ///< the pause box's "resume"
        GiveUp,  ///< "give up": the pause box asks, the asking box gives up
        Back,    ///< the asking box's way back to the pause box
    };
    /// Where choosing an entry leads.
    enum class Outcome {
        Stay,    ///< still paused (the box shown may have changed)
        Resume,  ///< the game goes on
        GiveUp,  ///< the game is given up
    };
    /// How a line is shown.
    enum class Tone { Heading, Choice, Hint };
    /// One line of a box: a choice, or a heading or hint (entry None).
    struct Line {
        Entry entry;
        Tone tone;
        int y;  ///< top of its text, in screen pixels
        const char* text;
    };

    /// The box's panel, in screen pixels.
    static constexpr ScreenRect kPanel{170, 168, 300, 144};

    /// Escape, P, Pause or a controller's Start: pause and resume.
    static bool isPauseKey(const platform::KeyPress& press);

    /// Shows the pause box.
    void open() { page_ = Page::Pause; }
    /// The box shown.
    Page page() const { return page_; }
    /// The lines of the box shown, top to bottom.
    std::span<const Line> lines() const;
    /// Where the line of `line` can be chosen: the panel's width, the height
    /// of a row around its text. Empty (zero size) for a line that is no
    /// choice.
    static ScreenRect rectOf(const Line& line);
    /// The entry whose rectangle holds the screen pixel (`x`, `y`) on the box
    /// shown; None elsewhere.
    Entry entryAt(int x, int y) const;
    /// The entry a key press chooses on the box shown: a tap, the line it
    /// lands on (`entryAt`); on the pause box a
    /// pause key resumes and Q gives up; on the asking box Q gives up and
    /// any other key goes back. None: the press does nothing here (the
    /// shell takes M, the music's key, on the pause box).
    Entry entryFor(const platform::KeyPress& press) const;
    /// Chooses `entry` on the box shown: moves between the boxes, or says
    /// how the pause ends. An entry not on the box shown does nothing.
    Outcome choose(Entry entry);
    /// Draws the box shown; its panel covers the box drawn before.
    void draw() const;

private:
    Page page_ = Page::Pause;
};
