/*
 * Turns name and value pairs into a MeasureOptions, starting from its defaults; the first argument
 * that does not fit ends the parse with a message.
 */
#include "MeasureOptions.h"

#include <cstdlib>
#include <string_view>

namespace {

// Accepts text only when strtod consumes all of it: "2.5" passes, while "12x" stops at the x and
// an empty text leaves end at its start. The last test refuses negatives and NaN.
bool number(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0;
}

}  // namespace

std::optional<MeasureOptions> parseMeasureOptions(int count, const char* const* values, std::string& error) {
    MeasureOptions options;
    for (int i = 1; i < count; ++i) {
        const std::string_view name = values[i];
        // Each option takes a value, so a name in last place is an error whatever it is.
        if (i + 1 >= count) {
            error = "missing value after " + std::string(name);
            return std::nullopt;
        }
        const char* value = values[++i];
        double figure = 0;
        const bool isNumber = number(value, figure);
        if (name == "--script") {
            options.script = value;
        } else if (name == "--log") {
            // Script and log are matched before this test because their values are paths; the
            // names below all need a number.
            options.log = value;
        } else if (!isNumber) {
            error = "bad value '" + std::string(value) + "' for " + std::string(name);
            return std::nullopt;
        } else if (name == "--seed") {
            options.seed = static_cast<unsigned long long>(figure);
        } else if (name == "--seconds") {
            options.seconds = figure;
        } else if (name == "--stall-every-seconds") {
            options.stallEverySeconds = figure;
        } else if (name == "--stall-ms") {
            options.stallMs = static_cast<int>(figure);
        } else if (name == "--stalls") {
            // The cast drops the fraction: 2.9 gives 2 stalls.
            options.stalls = static_cast<int>(figure);
        } else if (name == "--vsync-hz") {
            options.vsyncHz = figure;
        } else if (name == "--pause-at-seconds") {
            options.pauseAtSeconds = figure;
        } else if (name == "--pause-seconds") {
            options.pauseSeconds = figure;
        } else {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
    }
    return options;
}
