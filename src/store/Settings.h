#pragma once
// The player's settings, kept between runs.

#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyBindings.h"
#include "store/Records.h"

/// What the settings screen changes.
struct Settings {
    /// Music volume, 0 to 100.
    int musicVolume = 100;
    /// Effects volume, 0 to 100.
    int effectsVolume = 100;
    /// Whether the window starts fullscreen.
    bool fullscreen = false;
    /// The game exactly as first made: no records or other additions on its screens.
    bool classic = false;
    /// The keys of the five game actions.
    platform::KeyBindings keys = platform::KeyBindings::defaults();

    bool operator==(const Settings&) const = default;
};

/// The settings file's text (versioned, one "name value" per line; keys by
/// scan code).
std::string formatSettings(const Settings& settings);
/// Reads what `formatSettings` wrote. Values out of range, reserved keys and
/// a key bound twice make the text Damaged.
std::optional<Settings> parseSettings(std::string_view text, ParseError& error);
