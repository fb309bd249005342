/*
 * Builds, during compilation, a table of 256 fixed-size texts indexed by scan code, so that a
 * lookup is a range check and one array access. Each code from 1 up first gets a numbered text,
 * then the listed keys overwrite theirs with proper names. A lookup hands out a pointer into that
 * table, so callers own nothing and free nothing.
 */
#include "platform/KeyNames.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

struct NamedKey {
    std::uint8_t code;
    const char* name;
};

// The scan codes the SDL backend can report (sdl/ScanCodeMap.cpp), by row of
// a PC keyboard.
constexpr NamedKey kNamedKeys[] = {
    // Top row.
    {0x01, "Esc"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"},
    {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "-"}, {0x0D, "="},
    {0x0E, "Backspace"}, {0x0F, "Tab"},
    // Q row.
    {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"}, {0x16, "U"},
    {0x17, "I"}, {0x18, "O"}, {0x19, "P"}, {0x1A, "["}, {0x1B, "]"}, {0x1C, "Return"},
    {0x1D, "Left Ctrl"},
    // A row.
    {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"}, {0x24, "J"},
    {0x25, "K"}, {0x26, "L"}, {0x27, ";"}, {0x28, "'"}, {0x29, "`"}, {0x2A, "Left Shift"},
    {0x2B, "\\"},
    // Z row.
    {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"}, {0x32, "M"},
    {0x33, ","}, {0x34, "."}, {0x35, "/"}, {0x36, "Right Shift"}, {0x37, "Keypad *"},
    {0x38, "Left Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"},
    // Function keys.
    {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"}, {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"},
    {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"}, {0x57, "F11"}, {0x58, "F12"},
    {0x64, "F13"}, {0x65, "F14"}, {0x66, "F15"},
    // Locks and the keypad.
    {0x45, "Num Lock"}, {0x46, "Scroll Lock"}, {0x47, "Keypad 7"}, {0x48, "Keypad 8"},
    {0x49, "Keypad 9"}, {0x4A, "Keypad -"}, {0x4B, "Keypad 4"}, {0x4C, "Keypad 5"},
    {0x4D, "Keypad 6"}, {0x4E, "Keypad +"}, {0x4F, "Keypad 1"}, {0x50, "Keypad 2"},
    {0x51, "Keypad 3"}, {0x52, "Keypad 0"}, {0x53, "Keypad ."}, {0x8D, "Keypad ="},
    {0x9C, "Keypad Enter"}, {0xB3, "Keypad ,"}, {0xB5, "Keypad /"},
    // ISO and Japanese keyboards.
    {0x56, "Extra \\"}, {0x70, "Kana"}, {0x73, "Ro"}, {0x79, "Henkan"}, {0x7B, "Muhenkan"},
    {0x7D, "Yen"},
    // Right-hand modifiers and system keys.
    {0x9D, "Right Ctrl"}, {0xB7, "Print Screen"}, {0xB8, "Right Alt"}, {0xC5, "Pause"},
    {0xDB, "Left Windows"}, {0xDC, "Right Windows"}, {0xDD, "Menu"}, {0xDE, "Power"},
    {0xDF, "Sleep"},
    // Navigation block and arrows.
    {0xC7, "Home"}, {0xC8, "Up Arrow"}, {0xC9, "Page Up"}, {0xCB, "Left Arrow"},
    {0xCD, "Right Arrow"}, {0xCF, "End"}, {0xD0, "Down Arrow"}, {0xD1, "Page Down"},
    {0xD2, "Insert"}, {0xD3, "Delete"},
    // Media and browser keys.
    {0x90, "Previous Track"}, {0x99, "Next Track"}, {0xA0, "Mute"}, {0xA1, "Calculator"},
    {0xA2, "Play"}, {0xA4, "Stop"}, {0xAE, "Volume Down"}, {0xB0, "Volume Up"},
    {0xB2, "Web Home"}, {0xE5, "Search"}, {0xE6, "Favorites"}, {0xE7, "Refresh"},
    {0xE8, "Web Stop"}, {0xE9, "Forward"}, {0xEA, "Back"}, {0xEB, "My Computer"},
    {0xEC, "Mail"}, {0xED, "Media Select"},
};

// Room for the longest name and its terminating zero.
using NameText = std::array<char, 16>;

// Counts bytes up to the terminating zero, which is not included; written as a constexpr loop so
// that `namesFit` can run inside the static_assert.
constexpr std::size_t lengthOf(const char* name) {
    std::size_t length = 0;
    while (name[length] != '\0') ++length;
    return length;
}

// The comparison is `>=` because the zero needs a byte too: with 16 bytes, a name of 15 characters
// passes and one of 16 stops the build.
constexpr bool namesFit() {
    for (const NamedKey& key : kNamedKeys) {
        if (lengthOf(key.name) >= NameText{}.size()) return false;
    }
    return true;
}
static_assert(namesFit(), "a key's name is longer than its room in the table");

// The array starts zeroed and the loop never writes its last byte, so the result is terminated
// even if `name` is too long and gets cut. For the listed keys `namesFit` rules that cut out.
constexpr NameText textOf(const char* name) {
    NameText text{};
    for (std::size_t i = 0; name[i] != '\0' && i + 1 < text.size(); ++i) text[i] = name[i];
    return text;
}

// "Key N" for a code no key above has.
constexpr NameText numberedName(int code) {
    NameText text = textOf("Key ");
    // Index 4 is just past "Key ", where the digits start.
    std::size_t end = 4;
    // Leading zeros are left out, for codes of at most three digits: 84 gives "Key 84", while 105
    // writes 1, then 10 % 10 = 0, then 5.
    if (code >= 100) text[end++] = static_cast<char>('0' + code / 100);
    if (code >= 10) text[end++] = static_cast<char>('0' + code / 10 % 10);
    text[end] = static_cast<char>('0' + code % 10);
    return text;
}

constexpr std::array<NameText, 256> buildNames() {
    std::array<NameText, 256> names{};
    for (int code = 1; code < 256; ++code) names[static_cast<std::size_t>(code)] = numberedName(code);
    // Must follow the numbering loop, which would otherwise replace the proper names. Entire
    // arrays are assigned, so nothing of the numbered text remains. If a code were listed twice,
    // the later entry would win.
    for (const NamedKey& key : kNamedKeys) names[key.code] = textOf(key.name);
    return names;
}

constexpr std::array<NameText, 256> kNames = buildNames();

}  // namespace

const char* keyName(int code) {
    // Rejects negative codes before the cast to an unsigned index. Code 0 passes and finds the
    // entry `buildNames` left zeroed, an empty text.
    if (code < 0 || code >= static_cast<int>(kNames.size())) return "";
    return kNames[static_cast<std::size_t>(code)].data();
}

}  // namespace platform
