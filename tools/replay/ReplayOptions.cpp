#include "ReplayOptions.h"

#include <charconv>
#include <string_view>

namespace {

bool parseSeed(std::string_view text, std::uint64_t& seed) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

}  // namespace

std::optional<ReplayOptions> parseReplayOptions(int argc, const char* const* argv, std::string& error) {
    ReplayOptions options;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--seed" || arg == "--root" || arg == "--out";
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (arg == "--seed") {
            const std::string_view value = argv[++i];
            if (!parseSeed(value, options.seed)) {
                error = "--seed takes an unsigned 64-bit decimal number, not '" + std::string(value) + "'";
                return std::nullopt;
            }
        } else if (arg == "--root") {
            options.root = argv[++i];
        } else if (arg == "--out") {
            options.out = argv[++i];
        } else if (arg == "--draws") {
            options.draws = true;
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
    return options;
}
