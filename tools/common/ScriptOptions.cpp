/*
 * Reads the command line of a tool that takes one key script: --seed and --root are handled here,
 * and the tool's own options come as a table whose entries apply themselves. Parsing stops at the
 * first mistake with the reason in `error`, and values stored before it stay stored.
 */
#include "ScriptOptions.h"

#include <charconv>

namespace {

const ToolOption* findOption(std::span<const ToolOption> options, std::string_view name) {
    for (const ToolOption& option : options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

bool parseDecimal(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" converts to 12 but stops at the x, and 18446744073709551616 is
    // all digits but out of range. After "12x" `value` already holds 12, so callers must heed the
    // result.
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool parseScriptOptions(int argc, const char* const* argv, std::span<const ToolOption> own, ScriptOptions& options,
                        std::string& error) {
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const ToolOption* option = findOption(own, arg);
        const bool takesValue = arg == "--seed" || arg == "--root" || (option != nullptr && option->takesValue);
        // Checked once for all options, so that the branches below can step to argv[++i] without
        // passing the end.
        if (takesValue && i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        if (arg == "--seed") {
            const std::string_view value = argv[++i];
            if (!parseDecimal(value, options.seed)) {
                error = "--seed takes an unsigned 64-bit decimal number, not '" + std::string(value) + "'";
                return false;
            }
        } else if (arg == "--root") {
            options.root = argv[++i];
        } else if (option != nullptr) {
            // The next argument is taken as the value even when it begins with a dash. An option
            // without a value gets an empty view.
            const std::string_view value = option->takesValue ? std::string_view(argv[++i]) : std::string_view();
            if (!option->apply(value, error)) return false;
        } else if (arg != "-" && arg.starts_with("-")) {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        } else if (haveScript) {
            error = "only one key script may be given";
            return false;
        } else {
            // A lone "-" is accepted as the script's name rather than refused as an option.
            options.script = arg;
            haveScript = true;
        }
    }
    if (!haveScript) {
        error = "no key script given";
        return false;
    }
    return true;
}
