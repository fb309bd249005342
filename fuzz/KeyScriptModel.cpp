/*
 * Walks the text a line at a time, turning each frame line into a set of keys and a repeat count.
 * Comment lines are counted but yield no run, and the first bad line ends the walk for good.
 * Numbers are bounded as text before conversion, so a long digit string cannot overflow.
 */
#include "KeyScriptModel.h"

namespace fuzz {

namespace {

constexpr std::size_t kLongestLine = 4096;
constexpr std::string_view kLargestRepeat = "1000000000";
constexpr std::string_view kLargestCode = "255";

bool blank(char c) { return c == ' ' || c == '\t'; }

// The decimal value of `digits` if it is a number of at most `largest`
// (itself without leading zeros); false for anything else.
bool numberUpTo(std::string_view digits, std::string_view largest, std::uint64_t& value) {
    if (digits.empty()) return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > largest.size()) return false;
    // At equal length, text order is number order: "256" > "255" fails, while "0099" was cut to
    // "99" and passes.
    if (digits.size() == largest.size() && digits > largest) return false;
    value = 0;
    for (char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

// One line without its '\n'; false when it is bad. `comment` tells a line
// that is no frame.
bool readLine(std::string_view line, ScriptRun& run, bool& comment) {
    // Measured before the '\r' is dropped, so that byte counts towards the limit.
    if (line.size() > kLongestLine) return false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t at = 0;
    while (at < line.size() && blank(line[at])) ++at;
    comment = at < line.size() && line[at] == '#';
    if (comment) return true;
    bool first = true;
    while (at < line.size()) {
        std::size_t end = at;
        while (end < line.size() && !blank(line[end])) ++end;
        const std::string_view token = line.substr(at, end - at);
        std::uint64_t value = 0;
        // A repeat is taken only as the first token; a later "*3" goes to the key branch and fails
        // on its '*'.
        if (first && token.front() == '*') {
            if (!numberUpTo(token.substr(1), kLargestRepeat, value) || value == 0) return false;
            run.repeat = value;
        } else {
            if (!numberUpTo(token, kLargestCode, value)) return false;
            run.keys[static_cast<std::size_t>(value)] = 1;
        }
        first = false;
        at = end;
        while (at < line.size() && blank(line[at])) ++at;
    }
    // An empty or blank line also ends here: one frame with no keys.
    return true;
}

}  // namespace

KeyScriptModel::Step KeyScriptModel::next(ScriptRun& run) {
    while (!bad_ && start_ < text_.size()) {
        std::size_t end = text_.find('\n', start_);
        if (end == std::string_view::npos) end = text_.size();
        const std::string_view line = text_.substr(start_, end - start_);
        // Passes the text's size when the last line lacks a '\n'; a final '\n' adds no empty line.
        start_ = end + 1;
        ++lineNumber_;
        run = ScriptRun{};
        bool comment = false;
        if (!readLine(line, run, comment)) {
            bad_ = true;
            break;
        }
        if (!comment) return Step::Run;
    }
    return bad_ ? Step::Bad : Step::End;
}

}  // namespace fuzz
