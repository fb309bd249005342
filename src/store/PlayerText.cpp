/*
 * Builds and takes apart the line-based text that the player's files share. A reader checks the
 * first line in its constructor, then hands out one name and value per `next` as views into the
 * caller's text, which must outlive them. An error, once noted, stays and makes `next` return
 * false, so a caller loops until false and then asks `error()` whether that was the end or a
 * failure. The writing functions check nothing: names and values must already fit what `next`
 * accepts.
 */
#include "store/PlayerText.h"

#include <charconv>

namespace store {

namespace {

constexpr std::string_view kGameName = "tessellux";
/// Largest version number read: a larger one is no version.
constexpr std::uint64_t kLargestVersion = 999'999'999;

bool isNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }
bool isControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Cuts the first line off `rest` into `line`, its end dropped; false when
// no line end follows.
bool cutLine(std::string_view& rest, std::string_view& line) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

// Cuts `text` at its first space: `head` before it, `tail` after it.
bool cutAtSpace(std::string_view text, std::string_view& head, std::string_view& tail) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return false;
    head = text.substr(0, space);
    tail = text.substr(space + 1);
    return true;
}

}  // namespace

PlayerTextReader::PlayerTextReader(std::string_view text, std::string_view kind, int version, int oldest)
    : rest_(text) {
    std::string_view line;
    std::string_view game;
    std::string_view rest;
    std::string_view shownKind;
    std::string_view shownVersion;
    std::uint64_t number = 0;
    // The order matters: each cut fills the views that later tests look at. The kind is compared
    // before the version, so a file of another kind is Damaged, never Newer. For "tessellux
    // records 2" the last cut leaves "2"; anything after the number makes `readNumber` refuse it.
    if (text.size() > kLargestPlayerText || !cutLine(rest_, line) || !cutAtSpace(line, game, rest) ||
        !cutAtSpace(rest, shownKind, shownVersion) || game != kGameName || shownKind != kind ||
        !readNumber(shownVersion, kLargestVersion, number) || number == 0) {
        error_ = ParseError::Damaged;
    } else if (number > static_cast<std::uint64_t>(version)) {
        error_ = ParseError::Newer;
    } else if (number < static_cast<std::uint64_t>(oldest)) {
        error_ = ParseError::Damaged;
    }
}

bool PlayerTextReader::next(std::string_view& name, std::string_view& value) {
    std::string_view line;
    while (error_ == ParseError::None && !rest_.empty()) {
        bool good = cutLine(rest_, line);
        if (good && line.empty()) continue;
        // Only the first space separates, so a value may hold spaces itself: "best-recording my
        // game 3" gives the value "my game 3".
        good = good && cutAtSpace(line, name, value) && !name.empty() && !value.empty();
        for (const char c : name) good = good && isNameCharacter(c);
        for (const char c : value) good = good && !isControlCharacter(c);
        if (good) return true;
        error_ = ParseError::Damaged;
    }
    return false;
}

void PlayerTextReader::noteNamed(int index) {
    const std::uint32_t bit = std::uint32_t{1} << index;
    // Index 3 uses bit 8. The caller still finishes the line at hand; the following `next` stops.
    if ((named_ & bit) != 0) error_ = ParseError::Damaged;
    named_ |= bit;
}

bool readNumber(std::string_view digits, std::uint64_t largest, std::uint64_t& number) {
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
    std::uint64_t read = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, read);
    // Refuses trailing characters ("12x") and numbers too big for 64 bits; `number` is then left
    // untouched.
    if (error != std::errc() || stop != end || read > largest) return false;
    number = read;
    return true;
}

std::string firstLine(std::string_view kind, int version) {
    std::string line(kGameName);
    line += ' ';
    line += kind;
    line += ' ';
    line += std::to_string(version);
    line += '\n';
    return line;
}

void addLine(std::string& text, std::string_view name, std::string_view value) {
    text += name;
    text += ' ';
    text += value;
    text += '\n';
}

}  // namespace store
