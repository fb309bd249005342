/*
 * Scans the leading comment lines for the title, seed and version, then puts the file position
 * back. The first line that is not a comment, an empty one included, ends the scan.
 */
#include "recording/RecordingHeader.h"

#include <charconv>

#include "recording/KeyScript.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One line of `file` without its end ("\n" or "\r\n"), at most the key
// script's longest line; false at the end of the file.
bool readLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = std::getc(file);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(file)) {
        // Bytes beyond the limit are dropped but still consumed, so the rest of a long line is not
        // taken for a new one.
        if (line.size() < KeyScript::kMaxLineLength) line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool isComment(std::string_view line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    return !line.empty() && line.front() == '#';
}

std::optional<std::uint64_t> numberOf(std::string_view text) {
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Trailing characters make the number invalid: "12x" stops at the x and gives nothing.
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

RecordingHeader readRecordingHeader(std::FILE* file) {
    RecordingHeader header;
    std::fpos_t start;
    if (std::fgetpos(file, &start) != 0) return header;
    std::string line;
    for (bool first = true; readLine(file, line) && isComment(line); first = false) {
        const std::string_view text = line;
        if (first && text == kRecordingTitle) header.fromGame = true;
        // The first readable seed wins; an unreadable one leaves the field empty for a later line
        // to fill.
        if (text.starts_with(kRecordingSeedLabel) && !header.seed) {
            header.seed = numberOf(text.substr(kRecordingSeedLabel.size()));
        }
        if (text.starts_with(kRecordingVersionLabel) && header.version.empty()) {
            header.version = text.substr(kRecordingVersionLabel.size());
        }
    }
    // `fsetpos` resets only the end-of-file mark; a leftover error mark would make `KeyScript`
    // report the script's normal end as a read failure.
    std::clearerr(file);
    std::fsetpos(file, &start);
    return header;
}
