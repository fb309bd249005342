/*
 * Saves a failing session's keys as a script, then plays the script in a new program and compares
 * where it breaks with the first failure. `report` does both steps for a failure the soak has
 * found. The exit, terminate and sanitizer hooks only save the script, reaching the session
 * through two file-level pointers that `watch` sets. Those pointers own nothing, so
 * `watch(nullptr)` has to come before the session or its tape goes away.
 */
#include "Reproduction.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "../FieldData.h"
#include "FrameReport.h"
#include "Invariants.h"
#include "recording/KeyScript.h"
#include "SanitizerHooks.h"
#include "program/Program.h"
#include "platform/headless/Headless.h"

namespace soak {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The session a crash would cut short, and where to write it.
const Reproduction* watcher = nullptr;
const Session* watched = nullptr;

// The soak run that ends on the session's last frame.
std::string soakCommand(const Session& session) {
    // The frame count includes the earlier sessions, because a session's seeds depend on its index
    // and the run must start from its first one. A session that began after 30000 frames and
    // failed at its own frame 12 gives --frames 30012.
    return "tessellux_soak --seed " + std::to_string(session.runSeed) + " --frames " +
           std::to_string(session.firstFrame + session.keys->frames()) + (session.wrapRun ? " --wrap" : "");
}

// What the rerun of a script found.
struct Rerun {
    std::uint64_t frames = 0;     // frames the script ran
    std::uint64_t brokenAt = 0;   // first frame that broke an invariant, 0 for none
    std::string broken;
};

// Runs the script as the replay tool does, checking every frame, and writes
// the report line of its last frame to `linePath`.
Rerun rerun(const std::string& scriptPath, std::uint64_t seed, const std::string& linePath) {
    Rerun result;
    File script(std::fopen(scriptPath.c_str(), "rb"));
    // An early return leaves `frames` at 0, which cannot match a session that has played a frame,
    // so `report` says that the script does not reproduce the failure.
    if (!script) return result;
    tessellux_test::GameDataRoot root;
    KeyScript keys(script.get());
    platform::headless::reset({.seed = seed, .keys = &keys, .record = true});
    auto program = std::make_unique<Program>();
    if (!program->startUp()) return result;
    Invariants invariants;
    // Start-up is taken as the base and its recording dropped, so that the first frame is judged
    // and reported on its own.
    invariants.rebase(*program);
    platform::headless::clearRecording();
    FrameReport report(false);
    JsonLine last;
    while (program->runFrame()) {
        ++result.frames;
        const std::string broken = invariants.check(*program);
        // Only the first break is kept, but the script still runs to its end: the frame count and
        // the last report line are needed as well.
        if (!broken.empty() && result.brokenAt == 0) {
            result.brokenAt = result.frames;
            result.broken = broken;
        }
        // The line is built before the recording is cleared; clearing then keeps this frame's
        // entries out of the next line.
        last = report.build(result.frames, *program);
        platform::headless::clearRecording();
    }
    File out(std::fopen(linePath.c_str(), "wb"));
    if (out) last.writeTo(out.get());
    return result;
}

}  // namespace

void onDeath() {
    // A normal exit comes through here too, by way of atexit, and with no session watched it has
    // nothing to write.
    if (watcher == nullptr || watched == nullptr) return;
    const Reproduction* reproduction = watcher;
    watcher = nullptr;  // once only
    // The soak puts a frame's keys on the tape before running it, so the script includes the frame
    // that ended the program. No rerun is tried while the process is ending.
    reproduction->writeScript(*watched, "the program crashed or stopped in its last frame");
}

Reproduction::Reproduction(std::string folder, std::string dataRoot)
    : folder_(std::move(folder)), dataRoot_(std::move(dataRoot)) {}

std::string Reproduction::scriptPath(const Session& session) const {
    return folder_ + "/soak-" + std::to_string(session.runSeed) + "-" + std::to_string(session.index) + ".keys";
}

// A false result tells `report` that there is no script to run again, which covers both a failed
// write and a session whose counters were moved.
bool Reproduction::writeScript(const Session& session, const std::string& broken) const {
    const std::uint64_t frame = session.keys->frames();
    std::fprintf(stderr, "soak: FAILED in session %llu (game seed %llu) at its frame %llu: %s\n",
                 static_cast<unsigned long long>(session.index), static_cast<unsigned long long>(session.seed),
                 static_cast<unsigned long long>(frame), broken.c_str());
    // A key script holds nothing but keys, so it cannot carry a change made directly to the
    // counters.
    if (session.countersMoved) {
        std::fprintf(stderr,
                     "soak: this session set the frame counters near their wrap, which the replay tool cannot do;\n"
                     "soak: repeat it with: %s\n",
                     soakCommand(session).c_str());
        return false;
    }
    const std::string path = scriptPath(session);
    const bool written = session.keys->write(
        path, {"Reproduces the failure of " + soakCommand(session) + " in its session " +
                   std::to_string(session.index) + ", at frame " + std::to_string(frame) + ":",
               broken, "replay: --seed " + std::to_string(session.seed)});
    if (!written) {
        std::fprintf(stderr, "soak: cannot write %s; repeat the run with: %s\n", path.c_str(),
                     soakCommand(session).c_str());
        return false;
    }
    std::fprintf(stderr, "soak: reproduce with: tessellux-replay %s --seed %llu --root %s\n", path.c_str(),
                 static_cast<unsigned long long>(session.seed), dataRoot_.c_str());
    std::fflush(stderr);
    return true;
}

void Reproduction::report(const Session& session, const std::string& broken, bool expectBroken) const {
    if (!writeScript(session, broken)) return;
    const std::string path = scriptPath(session);
    // Cuts the five characters of ".keys": soak-7-2.keys gets its report line in soak-7-2.jsonl.
    const std::string linePath = path.substr(0, path.size() - 5) + ".jsonl";
    const Rerun again = rerun(path, session.seed, linePath);
    const std::uint64_t frame = session.keys->frames();
    // For a failure at frame 812 the rerun must play 812 frames and break first at 812 with the
    // same message; a break at 800 does not count. For a requested stop it must play all 812
    // without a break.
    const bool agreed = again.frames == frame &&
                        (expectBroken ? again.brokenAt == frame && again.broken == broken : again.brokenAt == 0);
    if (agreed) {
        std::fprintf(stderr, "soak: checked: the script runs %llu frames and its last is the failing one;\n"
                             "soak: the replay's last line must equal %s\n",
                     static_cast<unsigned long long>(frame), linePath.c_str());
    } else {
        std::fprintf(stderr, "soak: the script does NOT reproduce it: %llu frames, first broken at %llu: %s\n",
                     static_cast<unsigned long long>(again.frames), static_cast<unsigned long long>(again.brokenAt),
                     again.broken.c_str());
    }
}

void Reproduction::watch(const Session* session) const {
    static bool hooked = false;
    // The hooks are process-wide and go in once, however many sessions are watched; later calls
    // only change the pointers.
    if (!hooked) {
        hooked = true;
        std::atexit(onDeath);
        // The standard handler still runs after, naming the exception.
        static const std::terminate_handler standard = std::set_terminate([] {
            // `standard` is static, so the lambda needs no capture and still converts to the plain
            // function pointer that set_terminate takes.
            onDeath();
            standard();
        });
        callOnSanitizerDeath(onDeath);
    }
    watcher = session == nullptr ? nullptr : this;
    watched = session;
}

}  // namespace soak
