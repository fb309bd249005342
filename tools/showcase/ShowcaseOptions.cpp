#include "ShowcaseOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// A whole unsigned decimal number, no sign, no blanks.
bool parseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// "FRAME:FILE", the file not empty.
bool parseShot(std::string_view text, Shot& shot) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    if (!parseNumber(text.substr(0, colon), shot.frame)) return false;
    shot.file = text.substr(colon + 1);
    return true;
}

}  // namespace

std::optional<ShowcaseOptions> parseShowcaseOptions(int argc, const char* const* argv, std::string& error) {
    ShowcaseOptions options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--seed" || arg == "--root" || arg == "--shot";
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (arg == "--seed") {
            const std::string_view value = argv[++i];
            if (!parseNumber(value, options.seed)) {
                error = "--seed takes an unsigned 64-bit decimal number, not '" + std::string(value) + "'";
                return std::nullopt;
            }
        } else if (arg == "--hold") {
            options.hold = true;
        } else if (arg == "--root") {
            options.root = argv[++i];
        } else if (arg == "--shot") {
            const std::string_view value = argv[++i];
            Shot shot;
            if (!parseShot(value, shot)) {
                error = "--shot takes FRAME:FILE.png, not '" + std::string(value) + "'";
                return std::nullopt;
            }
            options.shots.push_back(std::move(shot));
        } else if (arg != "-" && arg.starts_with("-")) {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        } else if (haveScript) {
            error = "only one key script may be given";
            return std::nullopt;
        } else {
            options.script = arg;
            haveScript = true;
        }
    }
    if (!haveScript) {
        error = "no key script given";
        return std::nullopt;
    }
    std::stable_sort(options.shots.begin(), options.shots.end(),
                     [](const Shot& a, const Shot& b) { return a.frame < b.frame; });
    return options;
}
