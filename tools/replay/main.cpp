// tessellux-replay: runs the whole game on the headless backend from a key
// script and a seed, and prints the program's state after every frame as one
// JSON object per line. With --classic the game's screens carry none of the
// additions (records, the panel's legend), exactly as the game was first made.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "FrameReport.h"
#include "recording/KeyScript.h"
#include "ReplayOptions.h"
#include "program/Entry.h"
#include "program/Program.h"
#include "shell/GameAdditions.h"
#include "shell/RecordLines.h"
#include "platform/AssetPath.h"
#include "platform/Files.h"
#include "platform/headless/Headless.h"

namespace {

constexpr const char* kUsage = "usage: tessellux-replay SCRIPT [--seed N] [--root DIR] [--draws] [--out FILE] [--classic]";
constexpr int kBadInput = 2;

int badInput(const std::string& message) {
    std::fprintf(stderr, "tessellux-replay: %s\n", message.c_str());
    return kBadInput;
}

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr && file != stdin && file != stdout) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramArguments arguments(argc, argv);
    // A crash inside the game must not lose the frames already reported.
    std::set_terminate([] {
        std::fflush(nullptr);
        std::abort();
    });
    std::string error;
    const auto options = parseReplayOptions(arguments.count(), arguments.values(), error);
    if (!options) return badInput(error + "\n" + kUsage);

    // Key scripts and reports are the same bytes on every system.
    platform::useBinaryMode(stdin);
    platform::useBinaryMode(stdout);
    File script(options->script == "-" ? stdin : platform::openFile(options->script, "rb"));
    if (!script) return badInput("cannot read the key script '" + options->script + "'");
    File out(options->out.empty() ? stdout : platform::openFile(options->out, "wb"));
    if (!out) return badInput("cannot write '" + options->out + "'");

    platform::setAssetRoot(options->root);
    KeyScript keys(script.get());
    platform::headless::reset({.seed = options->seed, .keys = &keys, .record = true});

    // The program lives until the end of main, like the game's own entry.
    static Program program;
    // The additions show the records of this run alone: the output depends
    // on nothing but the script, the seed and Data/.
    static RecordLines records(Records{});
    static GameAdditions extras(records);
    records.visible = !options->classic;
    extras.install(program, records, !options->classic);
    FrameReport report(options->draws);
    auto emit = [&](std::uint64_t frame) {
        report.build(frame, program).writeTo(out.get());
        platform::headless::clearRecording();
    };

    // A mistake in the program ends the run with its text on standard error
    // and exit code -1, after the frames already reported.
    runEntry([&] {
        std::uint64_t frame = 0;
        if (program.startUp()) {
            emit(frame);
            while (program.runFrame()) emit(++frame);
        }
        return 0;
    });
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) return badInput("writing the output failed");
    if (!keys.error().empty()) return badInput("bad key script, " + keys.error());
    return 0;
}
