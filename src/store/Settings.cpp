/*
 * Turns settings into "name value" lines and reads them back. Writing brings volumes into range
 * but puts out key codes unchecked, so the reading side decides which bindings are acceptable.
 * Reading starts from default settings and overwrites them line by line, so a setting without a
 * line keeps its default. Reserved keys cost only the bindings concerned, while a bad value
 * rejects the whole text. Double bindings are looked for after the last line, because they can
 * involve defaults that no line replaced.
 */
#include "store/Settings.h"

#include <algorithm>
#include <array>

#include "store/PlayerText.h"

using namespace store;

namespace {

constexpr std::string_view kKind = "settings";
constexpr int kVersion = 1;
constexpr int kLargestVolume = 100;
constexpr std::uint64_t kLargestCode = 255;

/// The lines of the settings file, in the order they are written; the
/// "keys" lines come one for each game key, named by their first word.
enum Line { MusicVolume, EffectsVolume, Fullscreen, Classic, Keys };
// Same order as `Line`: the index found here is compared with its enumerators.
constexpr std::string_view kNames[] = {"music-volume", "effects-volume", "fullscreen", "classic", "keys"};
/// The game keys' names, in GameKey order.
constexpr std::string_view kActions[] = {"turn-left", "turn-right", "left", "right", "drop"};
static_assert(std::size(kActions) == platform::kGameKeyCount);

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";

std::string_view onOff(bool on) { return on ? kOn : kOff; }

bool readOnOff(std::string_view value, bool& on) {
    // A word that is neither, such as "yes", still sets `on` to false; the caller must discard the
    // result on failure.
    on = value == kOn;
    return on || value == kOff;
}

bool readVolume(std::string_view value, int& volume) {
    std::uint64_t number = 0;
    if (!readNumber(value, kLargestVolume, number)) return false;
    volume = static_cast<int>(number);
    return true;
}

// Reads "ACTION CODE CODE" into the game key's slots of `keys`; `action`
// becomes -1 for an action of another version, whose line is passed over.
// Keys the game keeps for itself leave the slots as they are and set
// `reserved`.
bool readKeys(std::string_view value, int& action, platform::KeyBindings& keys, bool& reserved) {
    const std::size_t space = value.find(' ');
    // Without a space the whole value is looked up, so an unknown action is passed over even when
    // no codes follow it.
    action = indexOf(kActions, value.substr(0, space));
    if (action < 0) return true;
    if (space == std::string_view::npos) return false;
    std::string_view codes = value.substr(space + 1);
    std::array<std::uint8_t, platform::KeyBindings::kKeysPerAction> slots{};
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // Every slot but the last ends at a space; the last takes all that remains. In "drop 57 0"
        // the codes are "57 0": the first slot ends at 2 and leaves "0" for the second.
        const std::size_t end = slot + 1 < slots.size() ? codes.find(' ') : codes.size();
        std::uint64_t code = 0;
        if (end == std::string_view::npos || !readNumber(codes.substr(0, end), kLargestCode, code)) return false;
        reserved = reserved || platform::isReservedKey(static_cast<int>(code));
        slots[slot] = static_cast<std::uint8_t>(code);
        // After the last slot, `end + 1` is one past the size, and removing more than the view
        // holds is undefined.
        codes.remove_prefix(std::min(end + 1, codes.size()));
    }
    // Assigned only once all codes are read, so one reserved code keeps both old slots of the
    // action.
    if (!reserved) keys.keys[static_cast<std::size_t>(action)] = slots;
    return true;
}

// Whether a key is bound to two slots.
bool bindsAKeyTwice(const platform::KeyBindings& bindings) {
    std::array<bool, kLargestCode + 1> bound{};
    for (const auto& slots : bindings.keys) {
        for (const std::uint8_t code : slots) {
            // Code 0 may fill several slots without counting as a double binding.
            if (code == 0) continue;
            if (bound[code]) return true;
            bound[code] = true;
        }
    }
    return false;
}

}  // namespace

std::string formatSettings(const Settings& settings) {
    std::string text = firstLine(kKind, kVersion);
    // A volume of 130 is written as 100, which reads back; `SettingsStore::save` then sees the
    // difference and refuses it.
    addLine(text, kNames[MusicVolume], std::to_string(std::clamp(settings.musicVolume, 0, kLargestVolume)));
    addLine(text, kNames[EffectsVolume], std::to_string(std::clamp(settings.effectsVolume, 0, kLargestVolume)));
    addLine(text, kNames[Fullscreen], onOff(settings.fullscreen));
    addLine(text, kNames[Classic], onOff(settings.classic));
    for (std::size_t action = 0; action < settings.keys.keys.size(); ++action) {
        std::string value(kActions[action]);
        for (const std::uint8_t code : settings.keys.keys[action]) value += ' ' + std::to_string(code);
        addLine(text, kNames[Keys], value);
    }
    return text;
}

std::optional<Settings> parseSettings(std::string_view text, ParseError& error, KeysFallback& fallback) {
    PlayerTextReader reader(text, kKind, kVersion);
    Settings settings;
    fallback = KeysFallback{};
    std::string_view name;
    std::string_view value;
    while (reader.next(name, value)) {
        const int line = indexOf(kNames, name);
        bool good = true;
        int action = -1;
        bool reserved = false;
        switch (line) {
        case MusicVolume: good = readVolume(value, settings.musicVolume); break;
        case EffectsVolume: good = readVolume(value, settings.effectsVolume); break;
        case Fullscreen: good = readOnOff(value, settings.fullscreen); break;
        case Classic: good = readOnOff(value, settings.classic); break;
        case Keys: good = readKeys(value, action, settings.keys, reserved); break;
        // Unknown names give -1 and must skip the bookkeeping below.
        default: continue;
        }
        if (line != Keys) reader.noteNamed(line);
        // Each action has its own number, 4 for turn-left to 8 for drop, so that several "keys"
        // lines can stand side by side.
        if (action >= 0) reader.noteNamed(Keys + action);
        // `reserved` is set only after the action was found, so the shift is never by -1.
        if (reserved) fallback.actions |= 1u << action;
        if (!good) reader.fail();
    }
    // The game keys that fell back keep the defaults they were read with;
    // when one of those is bound elsewhere, no binding is left to trust.
    if (reader.error() == ParseError::None && bindsAKeyTwice(settings.keys)) {
        // With no fallback, the clash comes from the text's own bindings, or from one of them and
        // the default of an action it leaves out.
        if (fallback.actions == 0) {
            reader.fail();
        } else {
            // `actions` keeps its bits, so the message can still name the actions that had
            // reserved keys.
            fallback.allKeys = true;
            settings.keys = platform::KeyBindings::defaults();
        }
    }
    error = reader.error();
    if (error != ParseError::None) {
        fallback = KeysFallback{};
        return std::nullopt;
    }
    return settings;
}

std::optional<Settings> parseSettings(std::string_view text, ParseError& error) {
    KeysFallback fallback;
    return parseSettings(text, error, fallback);
}

std::string describeFallback(const KeysFallback& fallback) {
    std::string names;
    for (std::size_t action = 0; action < std::size(kActions); ++action) {
        // Bits 0 and 4 set, a value of 17, give "turn-left, drop".
        if ((fallback.actions & (1u << action)) == 0) continue;
        if (!names.empty()) names += ", ";
        names += kActions[action];
    }
    if (names.empty()) return {};
    return "settings.txt binds a key the game keeps for itself to " + names + "; " +
           (fallback.allKeys ? "every action (its default key was bound elsewhere)" : names) +
           " back on the default keys, every other setting kept";
}
