/*
 * Describes the replay tool's own options as a table of callbacks and leaves the walk over argv to
 * the shared parser.
 */
#include "ReplayOptions.h"

#include <string_view>

std::optional<ReplayOptions> parseReplayOptions(int argc, const char* const* argv, std::string& error) {
    ReplayOptions options;
    // The callbacks write into the local `options` by reference, so the table must not outlive
    // this call.
    const ToolOption own[] = {
        {"--out", true,
         [&options](std::string_view value, std::string&) {
             options.out = value;
             return true;
         }},
        {"--draws", false,
         [&options](std::string_view, std::string&) {
             options.draws = true;
             return true;
         }},
        {"--classic", false,
         [&options](std::string_view, std::string&) {
             options.classic = true;
             return true;
         }},
    };
    if (!parseScriptOptions(argc, argv, own, options, error)) return std::nullopt;
    return options;
}
