/*
 * Adds the showcase's own options to the shared script options through a table of callbacks, then
 * puts the requested shots in frame order.
 */
#include "ShowcaseOptions.h"

#include <algorithm>
#include <string_view>

namespace {

// "FRAME:FILE", the file not empty.
bool parseShot(std::string_view text, Shot& shot) {
    // Splits at the first colon, so the file name may hold more: "120:a:b.png" gives frame 120 and
    // file "a:b.png". A text with no colon or with nothing after it is refused.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    if (!parseDecimal(text.substr(0, colon), shot.frame)) return false;
    shot.file = text.substr(colon + 1);
    return true;
}

}  // namespace

std::optional<ShowcaseOptions> parseShowcaseOptions(int argc, const char* const* argv, std::string& error) {
    ShowcaseOptions options;
    const ToolOption own[] = {
        {"--additions", false,
         [&options](std::string_view, std::string&) {
             options.additions = true;
             return true;
         }},
        {"--fault", true,
         [&options](std::string_view value, std::string&) {
             options.fault = std::string(value);
             return true;
         }},
        {"--hold", false,
         [&options](std::string_view, std::string&) {
             options.hold = true;
             return true;
         }},
        {"--shot", true,
         [&options](std::string_view value, std::string& message) {
             Shot shot;
             if (!parseShot(value, shot)) {
                 // Returning false with a message set makes the shared parser fail.
                 message = "--shot takes FRAME:FILE.png, not '" + std::string(value) + "'";
                 return false;
             }
             // The option may be repeated; each use adds a shot.
             options.shots.push_back(std::move(shot));
             return true;
         }},
    };
    if (!parseScriptOptions(argc, argv, own, options, error)) return std::nullopt;
    // Shots may be given in any order; those for the same frame keep their command line order
    // because the sort is stable.
    std::stable_sort(options.shots.begin(), options.shots.end(),
                     [](const Shot& a, const Shot& b) { return a.frame < b.frame; });
    return options;
}
