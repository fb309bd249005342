// tessellux-measure: the game itself (runGame), with instrumentation the
// timing measurements ask for (scripts/perf/sync.sh, latency.sh): keys from a
// key script and a fixed seed, a log of every frame the game ran, when it was
// presented and when the game's music clock put the music's start, stalls of
// the main thread alone (the audio plays on), an
// imitated vertical blank, a pause and a resume. The game carries none of it.
//
//   tessellux-measure [--script KEYS [--seed N] [--seconds S]] [--log FILE]
//       [--stalls N --stall-every-seconds S --stall-ms M] [--vsync-hz F]
//       [--pause-at-seconds S --pause-seconds D]

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include <SDL_events.h>

#include "FrameLog.h"
#include "MeasureOptions.h"
#include "platform/sdl/control/SdlControl.h"
#include "recording/KeyScript.h"
#include "shell/GameMain.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// The script's frames, up to a limit.
class LimitedSource final : public platform::KeySource {
public:
    LimitedSource(platform::KeySource& source, std::uint64_t frames) : source_(source), left_(frames) {}
    bool nextFrame(platform::KeyboardState& keys) override {
        if (left_ == 0) return false;
        --left_;
        return source_.nextFrame(keys);
    }

private:
    platform::KeySource& source_;
    std::uint64_t left_;
};

// Presses and lets go of P, as the player pausing or resuming does; safe
// from any thread.
void pressPauseKey() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_P;
    event.key.keysym.sym = SDLK_p;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// What the run does after each frame of the live program.
class Measurement {
public:
    explicit Measurement(const MeasureOptions& options) : options_(options), log_(1 << 17) {}
    ~Measurement() {
        if (resumer_.joinable()) resumer_.join();
    }

    static void afterFrame(const Program& program, void* context) {
        static_cast<Measurement*>(context)->observe(program);
    }

    void write(std::FILE* file) const { log_.write(file); }

private:
    void observe(const Program& program) {
        frames_ += 1;
        const std::uint64_t presents = platform::sdl::presentsMade();
        LoggedFrame frame;
        frame.frame = frames_;
        frame.presentNs = presents != presentsSeen_ ? nanoseconds(platform::sdl::lastPresentTime()) : 0;
        frame.drawnNs = presents != presentsSeen_ ? nanoseconds(platform::sdl::lastDrawnTime()) : 0;
        frame.wokenNs = nanoseconds(platform::sdl::lastWokenTime());
        frame.timelineColumn = program.game().timeline().column;
        frame.timelineCounter = program.game().timeline().frameCounter;
        frame.scene = static_cast<std::int32_t>(program.scene());
        presentsSeen_ = presents;
        if (const auto heard = platform::sdl::musicStartHeardAt()) frame.musicStartNs = nanoseconds(*heard);
        log_.add(frame);

        if (playStart_ == 0 && program.scene() == Scene::Play) playStart_ = frames_;
        if (playStart_ == 0) return;
        const std::uint64_t played = frames_ - playStart_;
        // A stall starts two thirds into a beat, so that a step falls due
        // during it.
        if (stallsDone_ < options_.stalls && played == framesOf(options_.stallEverySeconds * (stallsDone_ + 1)) + 20) {
            stallsDone_ += 1;
            const Clock::time_point start = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.stallMs));
            log_.add(LoggedEvent{"stall", frames_, nanoseconds(start), nanoseconds(Clock::now())});
        }
        if (options_.pauseAtSeconds >= 0 && !paused_ && played == framesOf(options_.pauseAtSeconds) + 15) {
            paused_ = true;
            const std::int64_t now = nanoseconds(Clock::now());
            log_.add(LoggedEvent{"pause", frames_, now, now});
            pressPauseKey();
            resumer_ = std::thread([seconds = options_.pauseSeconds] {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                pressPauseKey();
            });
        }
    }

    static std::uint64_t framesOf(double seconds) { return static_cast<std::uint64_t>(std::llround(seconds * 60)); }

    MeasureOptions options_;
    FrameLog log_;
    std::uint64_t frames_ = 0;
    std::uint64_t presentsSeen_ = 0;
    std::uint64_t playStart_ = 0;
    int stallsDone_ = 0;
    bool paused_ = false;
    std::thread resumer_;
};

struct FileCloser {
    void operator()(std::FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseMeasureOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tessellux-measure: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<std::FILE, FileCloser> scriptFile;
    std::unique_ptr<KeyScript> script;
    std::unique_ptr<LimitedSource> limited;
    if (!options->script.empty()) {
        scriptFile.reset(std::fopen(options->script.c_str(), "rb"));
        if (!scriptFile) {
            std::fprintf(stderr, "tessellux-measure: cannot read the key script '%s'\n", options->script.c_str());
            return 2;
        }
        script = std::make_unique<KeyScript>(scriptFile.get());
        platform::KeySource* source = script.get();
        if (options->seconds > 0) {
            limited = std::make_unique<LimitedSource>(*script, static_cast<std::uint64_t>(options->seconds * 60));
            source = limited.get();
        }
        platform::sdl::useKeySource(source);
        platform::sdl::fixRandomSeed(options->seed);
    }
    if (options->vsyncHz > 0) {
        platform::sdl::imitateVerticalBlank(
            std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(1e9 / options->vsyncHz))));
    }
    Measurement measurement(*options);
    ShellOptions shell;
    shell.afterFrame = &Measurement::afterFrame;
    shell.afterFrameContext = &measurement;
    const int status = runGame(shell);
    if (!options->log.empty()) {
        const std::unique_ptr<std::FILE, FileCloser> log(std::fopen(options->log.c_str(), "w"));
        if (!log) {
            std::fprintf(stderr, "tessellux-measure: cannot write '%s'\n", options->log.c_str());
            return 1;
        }
        measurement.write(log.get());
    }
    return status;
}
