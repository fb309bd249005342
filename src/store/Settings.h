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

/// The game keys whose keys a settings text could not keep: they were bound
/// to a key the game keeps for itself (one that became reserved after the
/// file was written, say), and have their default keys instead.
struct KeysFallback {
    /// Bit `action` (GameKey order) set for each such game key.
    unsigned actions = 0;
    /// Whether every game key has its default keys: a default key taken
    /// back was bound to another game key.
    bool allKeys = false;

    bool operator==(const KeysFallback&) const = default;
};

/// The settings file's text (versioned, one "name value" per line; keys by
/// scan code).
std::string formatSettings(const Settings& settings);
/// Reads what `formatSettings` wrote. Values out of range and a key bound
/// twice make the text Damaged. A game key bound to a reserved key falls
/// back to its default keys and the rest is kept (`fallback` tells which);
/// when that default key is bound elsewhere, every game key does.
std::optional<Settings> parseSettings(std::string_view text, ParseError& error, KeysFallback& fallback);
/// The same, for a caller that need not know what fell back.
std::optional<Settings> parseSettings(std::string_view text, ParseError& error);
/// The line that tells the player what `fallback` did, without the
/// program's name: "settings.txt binds a key the game keeps for itself to
/// drop; drop back on the default keys, every other setting kept". Empty
/// when nothing fell back.
std::string describeFallback(const KeysFallback& fallback);
