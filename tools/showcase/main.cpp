// tessellux-showcase: runs the real game (SDL window and renderer, the real
// Data/) from a key script and a seed, as fast as it can, and saves the
// pictures of the frames asked for as PNG files. The same script and seed
// play exactly as in the replay tool, frame numbers included, so a frame
// found in the replay tool's output can be pictured here. With --hold the
// program then goes on in the scene of the last shot, as the game itself
// does (keyboard, paced frames), until its window is closed: the end-to-end
// tests close it there.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "recording/KeyScript.h"
#include "core/ProgrammingError.h"
#include "field/FieldSounds.h"
#include "ShowcaseOptions.h"
#include "program/Entry.h"
#include "program/Program.h"
#include "shell/GameAdditions.h"
#include "shell/RecordLines.h"
#include "platform/AssetPath.h"
#include "platform/Files.h"
#include "platform/ShellKit.h"
#include "platform/sdl/control/SdlControl.h"

namespace {

constexpr const char* kUsage =
    "usage: tessellux-showcase SCRIPT [--seed N] [--root DIR] --shot FRAME:FILE.png [--shot ...] [--hold]\n"
    "       [--additions] [--fault TEXT]";
constexpr int kShotMissing = 1;
constexpr int kBadInput = 2;

int complain(int code, const std::string& message) {
    std::fprintf(stderr, "tessellux-showcase: %s\n", message.c_str());
    return code;
}

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr && file != stdin) std::fclose(file);
    }
};

// The shots still to take, in frame order.
class ShotQueue {
public:
    explicit ShotQueue(const std::vector<Shot>& shots) : shots_(shots) {}

    bool done() const { return next_ == shots_.size(); }
    const Shot& next() const { return shots_[next_]; }

    // Asks the flip that ends `frame` for its picture, if a shot wants it.
    void prepare(std::uint64_t frame) const {
        if (!done() && next().frame == frame) platform::sdl::captureNextFlip(next().file);
    }

    // After the flip that ended `frame`: reports the shots of that frame
    // (copies of one picture when several ask for it); false on a failure.
    bool collect(std::uint64_t frame, std::string& error) {
        if (done() || next().frame != frame) return true;
        if (!platform::sdl::lastCaptureError().empty()) {
            error = "frame " + std::to_string(frame) + ": " + platform::sdl::lastCaptureError();
            return false;
        }
        const std::string& first = next().file;
        std::printf("frame %llu: %s\n", static_cast<unsigned long long>(frame), first.c_str());
        for (++next_; !done() && next().frame == frame; ++next_) {
            std::error_code failure;
            std::filesystem::copy_file(platform::pathOf(first), platform::pathOf(next().file), std::filesystem::copy_options::overwrite_existing,
                                       failure);
            if (failure) {
                error = "cannot write '" + next().file + "': " + failure.message();
                return false;
            }
            std::printf("frame %llu: %s\n", static_cast<unsigned long long>(frame), next().file.c_str());
        }
        return true;
    }

private:
    const std::vector<Shot>& shots_;
    std::size_t next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramArguments arguments(argc, argv);
    std::string error;
    const auto options = parseShowcaseOptions(arguments.count(), arguments.values(), error);
    if (!options) return complain(kBadInput, error + "\n" + kUsage);

    platform::useBinaryMode(stdin);
    const std::unique_ptr<std::FILE, FileCloser> file(options->script == "-" ? stdin
                                                                             : platform::openFile(options->script, "rb"));
    if (!file) return complain(kBadInput, "cannot read the key script '" + options->script + "'");

    platform::setAssetRoot(options->root);
    // Nobody listens to a showcase: unless told otherwise, SDL's silent audio
    // driver takes the place of the sound device.
    platform::sdl::useSilentAudioUnlessTold();
    // As in the game, the frames follow the play field's music (once they
    // are paced, after --hold).
    platform::followMusic(FieldSounds::kMusicFile);
    KeyScript script(file.get());
    platform::sdl::useKeySource(&script);
    platform::sdl::fixRandomSeed(options->seed);
    platform::sdl::setFramePacing(false);

    ShotQueue shots(options->shots);
    Program program;
    // The additions show the records of this run alone, as in the replay tool.
    RecordLines records(Records{});
    GameAdditions extras(records);
    records.visible = options->additions;
    extras.install(program, records, options->additions);
    // A mistake in the program ends the run through the error box, as in
    // the game itself.
    return runEntry([&] {
        std::uint64_t frame = 0;
        shots.prepare(frame);
        bool running = program.startUp();
        // Without a window the reason is already on standard error.
        if (!program.windowOpened()) return 1;
        if (running && !shots.collect(frame, error)) return complain(kShotMissing, error);
        if (options->fault) throw ProgrammingError(*options->fault);
        while (running && !shots.done()) {
            shots.prepare(frame + 1);
            running = program.runFrame();
            if (running) {
                ++frame;
                if (!shots.collect(frame, error)) return complain(kShotMissing, error);
            }
        }
        std::fflush(stdout);
        if (running && options->hold) {
            // The scene of the last shot goes on as in the game itself, until
            // the window is closed.
            platform::sdl::useKeySource(nullptr);
            platform::sdl::setFramePacing(true);
            while (program.runFrame()) {
            }
        }
        if (!script.error().empty()) return complain(kBadInput, "bad key script, " + script.error());
        if (!shots.done()) {
            return complain(kShotMissing, "the run ended after frame " + std::to_string(frame) + ", before frame " +
                                              std::to_string(shots.next().frame));
        }
        return 0;
    });
}
