#pragma once
// The settings screen: volumes, fullscreen, classic presentation and the
// keys of the five game actions. Reached with S from the title; every change
// applies at once, and leaving the screen keeps them.

#include <array>

#include "platform/ShellKit.h"
#include "store/Settings.h"

/// The settings screen's state and drawing. It runs no frame of the game:
/// the shell hands it each key press and draws it when something changed.
class SettingsScreen {
public:
    /// What a key press did.
    enum class Outcome {
        Stay,     ///< still on the screen
        Changed,  ///< still on the screen, and a setting changed
        Leave,    ///< back to the title
    };

    /// Opens the screen on `settings`, the first line chosen.
    void open(const Settings& settings);
    /// Takes one key press; a tap (a press with a touch target) goes to `tap`.
    Outcome press(const platform::KeyPress& press);
    /// Takes a tap at (x, y), in game pixels: a tap on a line not chosen
    /// chooses it; on the chosen line its left half lowers or switches the
    /// value, its right half raises or switches it. "Reset keys" and "Back"
    /// act at once. Keys are bound with the keyboard alone: a key line's
    /// half chooses its slot.
    Outcome tap(int x, int y);
    /// The settings as the screen holds them now.
    const Settings& settings() const { return settings_; }
    /// Draws the whole screen (it covers everything).
    void draw() const;
    /// Whether a key for an action is being waited for.
    bool capturing() const { return capturing_; }

    /// The lines, top to bottom.
    enum class Line {
        Music,
        Effects,
        Fullscreen,
        Classic,
        TurnLeft,
        TurnRight,
        Left,
        Right,
        Drop,
        ResetKeys,
        Back,
    };
    /// Number of lines.
    static constexpr int kLineCount = 11;
    /// The chosen line and, on a key line, the slot (0 or 1).
    Line line() const { return static_cast<Line>(line_); }
    int slot() const { return slot_; }

private:
    Outcome move(int lines);
    Outcome change(int step);
    Outcome confirm();
    Outcome capture(const platform::KeyPress& press);
    Outcome clearSlot();
    void say(const char* message);
    static bool isKeyLine(Line line);
    int action() const;

    Settings settings_;
    int line_ = 0;
    int slot_ = 0;
    bool capturing_ = false;
    std::array<char, 96> message_{};
};
