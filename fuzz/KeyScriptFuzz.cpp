// Fuzzes the replay tool's key-script reader: any bytes, read as a script
// from a memory stream frame by frame until its end or its first bad line,
// must give exactly the frames and the bad line of the plain reading in
// KeyScriptModel, without a crash, a leak or a hang.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "recording/KeyScript.h"
#include "KeyScriptModel.h"

namespace {

/// Frames compared per input at most: one "*N" line may stand for a billion.
constexpr std::uint64_t kFrameLimit = 20'000;
/// Longest error message: a bad token is shown cut short, never whole.
constexpr std::size_t kLongestError = 200;

// N of an error "line N: what", or 0 when the error has another form.
std::uint64_t errorLine(const std::string& error) {
    constexpr std::string_view kPrefix = "line ";
    if (error.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
    std::uint64_t line = 0;
    std::size_t at = kPrefix.size();
    for (; at < error.size() && error[at] >= '0' && error[at] <= '9'; ++at) {
        line = line * 10 + static_cast<std::uint64_t>(error[at] - '0');
    }
    if (error.compare(at, 2, ": ") != 0 || at + 2 == error.size()) return 0;
    return line;
}

bool onlyZeroesAndOnes(const platform::KeyboardState& keys) {
    for (unsigned char key : keys) {
        if (key > 1) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint8_t none = 0;
    std::FILE* file = fmemopen(size == 0 ? &none : const_cast<std::uint8_t*>(data), size, "r");
    fuzz::require(file != nullptr, "fmemopen opens the input");

    KeyScript script(file);
    fuzz::KeyScriptModel model(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::ScriptRun run;
    std::uint64_t runLeft = 0;
    fuzz::KeyScriptModel::Step step = fuzz::KeyScriptModel::Step::Run;
    platform::KeyboardState keys{};
    std::uint64_t frames = 0;
    for (; frames < kFrameLimit; ++frames) {
        while (runLeft == 0 && (step = model.next(run)) == fuzz::KeyScriptModel::Step::Run) runLeft = run.repeat;
        const bool gotFrame = script.nextFrame(keys);
        if (runLeft == 0) {
            fuzz::require(!gotFrame, "the script ends where the model ends");
            break;
        }
        fuzz::require(gotFrame, "the script has a frame where the model has one");
        fuzz::require(onlyZeroesAndOnes(keys), "a frame's keys are 0 or 1");
        fuzz::require(keys == run.keys, "a frame holds the keys of its line");
        fuzz::require(script.error().empty(), "no error while frames come");
        --runLeft;
    }

    if (frames < kFrameLimit) {
        const std::string& error = script.error();
        if (step == fuzz::KeyScriptModel::Step::Bad) {
            fuzz::require(error.size() <= kLongestError, "an error message is short");
            fuzz::require(errorLine(error) == model.lineNumber(), "the error names the bad line");
            fuzz::require(errorLine(error) >= 1, "an error names a line from 1 on");
        } else {
            fuzz::require(error.empty(), "a good script has no error");
            fuzz::require(std::feof(file) != 0, "a good script is read to its end");
        }
        // The end is final: no frame comes after it, and the error stays.
        const std::string before = error;
        fuzz::require(!script.nextFrame(keys), "no frame after the end");
        fuzz::require(script.error() == before, "the error stays as it was");
    }
    std::fclose(file);
    return 0;
}
