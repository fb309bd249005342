/*
 * Turns script text into key states frame by frame, taking a new line from the file only when the
 * frames of the previous one are used up. `nextFrame` drives `readLine`, which hands the text to
 * `parse`; that fills `keys_` and `framesLeft_`, which later calls replay. A failure is kept as a
 * message in `error_`, and while that is set no further line is read.
 */
#include "recording/KeyScript.h"

#include <charconv>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A whole token of decimal digits, no sign; false if anything else or too big.
bool parseNumber(const char* begin, const char* end, std::uint64_t& value) {
    // A lone "*" in a script arrives here as an empty range and is refused.
    if (begin == end) return false;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9') return false;
    }
    const auto result = std::from_chars(begin, end, value);
    // A number too big for 64 bits sets `ec`, so it is refused rather than wrapped.
    return result.ec == std::errc{} && result.ptr == end;
}

std::string quoted(const char* begin, const char* end) {
    constexpr std::size_t kShown = 20;
    std::string token;
    for (const char* p = begin; p != end && token.size() < kShown; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        token += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (static_cast<std::size_t>(end - begin) > kShown) token += "...";
    return "'" + token + "'";
}

}  // namespace

bool KeyScript::nextFrame(platform::KeyboardState& keys) {
    // A frame line sets `framesLeft_` to at least 1, so its `break` ends the loop too; a comment
    // line goes round again.
    while (framesLeft_ == 0) {
        switch (readLine()) {
        case Line::Frames:
            break;
        case Line::Skip:
            continue;
        case Line::End:
        case Line::Bad:
            return false;
        }
    }
    --framesLeft_;
    keys = keys_;
    return true;
}

KeyScript::Line KeyScript::readLine() {
    if (!error_.empty()) return Line::Bad;
    line_.clear();
    int c = std::getc(file_);
    if (c == EOF && std::ferror(file_) != 0) {
        ++lineNumber_;
        fail("the script cannot be read");
        return Line::Bad;
    }
    // Only an end of file before any character ends the script; a last line without a newline is
    // still parsed.
    if (c == EOF) return Line::End;
    ++lineNumber_;
    while (c != EOF && c != '\n') {
        if (line_.size() == kMaxLineLength) {
            fail("longer than " + std::to_string(kMaxLineLength) + " characters");
            return Line::Bad;
        }
        line_ += static_cast<char>(c);
        c = std::getc(file_);
    }
    if (c == EOF && std::ferror(file_) != 0) {
        fail("the script cannot be read");
        return Line::Bad;
    }
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return parse(line_);
}

KeyScript::Line KeyScript::parse(const std::string& text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && isBlank(*p)) ++p;
    if (p != end && *p == '#') return Line::Skip;

    std::uint64_t repeat = 1;
    // An empty line leaves these values as they are: one frame with no keys held.
    keys_.fill(0);
    bool first = true;
    while (p != end) {
        const char* tokenEnd = p;
        while (tokenEnd != end && !isBlank(*tokenEnd)) ++tokenEnd;
        std::uint64_t value = 0;
        // A repeat count may only come first: in "5 *3" the second token is read as a key code and
        // refused.
        if (first && *p == '*') {
            if (!parseNumber(p + 1, tokenEnd, value) || value == 0 || value > kMaxRepeat) {
                fail(quoted(p, tokenEnd) + " is not a repeat count (*1 to *" + std::to_string(kMaxRepeat) + ")");
                return Line::Bad;
            }
            repeat = value;
        } else {
            if (!parseNumber(p, tokenEnd, value) || value > 255) {
                fail(quoted(p, tokenEnd) + " is not a key code (0 to 255)");
                return Line::Bad;
            }
            keys_[static_cast<std::size_t>(value)] = 1;
        }
        first = false;
        p = tokenEnd;
        while (p != end && isBlank(*p)) ++p;
    }
    // Set only once the whole line has proved good, so a bad line yields no frames.
    framesLeft_ = repeat;
    return Line::Frames;
}

void KeyScript::fail(const std::string& what) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + what;
}
