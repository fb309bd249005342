/*
 * Reads a small text file of pixel positions into a ScreenLayout, or says why it could not.
 * loadScreenLayout turns the path into an open file and its bytes into a string, with a limit on
 * the size, then hands the text to parseScreenLayout, which touches no file itself. The parser
 * finds each name in a table that points at the matching field, and ticks off what it has filled.
 * The first problem ends the reading: the caller then gets an error text and no half-filled
 * layout.
 */
#include "shell/ScreenLayout.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>

#include "platform/AssetPath.h"
#include "platform/Files.h"
#include "platform/RegularFile.h"

namespace {

// The pointer to member lets one parsing loop fill whichever field a name stands for. A field
// added to ScreenLayout needs a row in the table too, or it keeps its default and nobody reports
// it missing.
struct Entry {
    const char* name;
    int ScreenLayout::*value;
};

// The names as the generator writes them (tools/assets/lib/pictures.py).
constexpr std::array<Entry, 10> kEntries = {{
    {"game_over_prompt_inset", &ScreenLayout::gameOverPromptInset},
    {"game_over_prompt_top", &ScreenLayout::gameOverPromptTop},
    {"game_over_prompt_bottom", &ScreenLayout::gameOverPromptBottom},
    {"cleared_prompt_x1", &ScreenLayout::clearedPromptX1},
    {"cleared_prompt_y1", &ScreenLayout::clearedPromptY1},
    {"cleared_prompt_x2", &ScreenLayout::clearedPromptX2},
    {"cleared_prompt_y2", &ScreenLayout::clearedPromptY2},
    {"cleared_figures_top", &ScreenLayout::clearedFiguresTop},
    {"title_beam_top", &ScreenLayout::titleBeamTop},
    {"title_beam_bottom", &ScreenLayout::titleBeamBottom},
}};

constexpr int kLargest = 9999;
// A layout is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kMaxBytes = 16384;

// The result still points into the caller's characters, so it lives no longer than they do.
// Dropping '\r' lets files with Windows line ends parse.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<ScreenLayout> parseScreenLayout(std::string_view text, std::string& error) {
    ScreenLayout layout;
    std::array<bool, kEntries.size()> seen{};
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline uses up the whole rest, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error = where + "no '=' between a name and a number";
            return std::nullopt;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view number = trimmed(line.substr(equals + 1));
        std::size_t index = 0;
        while (index < kEntries.size() && name != kEntries[index].name) ++index;
        // Skipped before its number is looked at, so an unknown name may carry a value of some
        // other kind.
        if (index == kEntries.size()) continue;
        int value = 0;
        const auto [rest, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars stops at the first character that doesn't fit: "12px" yields 12 with `rest`
        // at the 'p', hence the check that everything was used. An empty or overflowing number
        // sets `failure`; "-5" parses and fails the range.
        if (failure != std::errc() || rest != number.data() + number.size() || value < 0 || value > kLargest) {
            error = where + std::string(name) + " is not a whole number from 0 to " + std::to_string(kLargest);
            return std::nullopt;
        }
        if (seen[index]) {
            error = where + std::string(name) + " comes twice";
            return std::nullopt;
        }
        seen[index] = true;
        layout.*kEntries[index].value = value;
    }
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (!seen[i]) {
            error = std::string(kEntries[i].name) + " is missing";
            return std::nullopt;
        }
    }
    return layout;
}

std::optional<ScreenLayout> loadScreenLayout(const char* path, std::string& error) {
    const std::string file = platform::resolveAssetPath(path);
    // Anything but a regular file (a folder, a pipe that would wait for a
    // writer) is no layout.
    const std::unique_ptr<std::FILE, FileCloser> stream(platform::isRegularFile(file) ? platform::openFile(file, "rb")
                                                                                        : nullptr);
    if (!stream) {
        error = "cannot be read";
        return std::nullopt;
    }
    // One byte more than allowed, so that a file of exactly 16384 bytes passes while a longer one
    // fills all 16385 and is refused below.
    std::string text(kMaxBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), stream.get()));
    // A short count from fread means either the end of the file or an error; only ferror tells
    // them apart.
    if (std::ferror(stream.get()) != 0) {
        error = "cannot be read";
        return std::nullopt;
    }
    if (text.size() > kMaxBytes) {
        error = "is larger than a layout ever is";
        return std::nullopt;
    }
    return parseScreenLayout(text, error);
}
