#pragma once
// Watching a recording in the window: a program of its own, with its own
// game state and random generator seeded from the recording, fed the
// recorded keys frame by frame. The frames before the chosen game run
// unseen and unheard, as fast as they can.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Random.h"
#include "program/Program.h"
#include "recording/KeyScript.h"
#include "shell/GameAdditions.h"
#include "shell/RecordLines.h"
#include "shell/ScreenEffects.h"

/// One recording being watched.
class Watching {
public:
    /// How watching goes on after a step.
    enum class Step {
        Going,  ///< a frame was shown; more follow
        Ended,  ///< the recording or the chosen game is over
        Closed, ///< the window was closed
    };

    Watching();
    ~Watching();
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    /// Opens `path` (UTF-8) and starts its program; `game` counts from 1, 0
    /// watches the whole recording from its first frame. With `classic`
    /// the watched screens carry no records. False, with the reason in
    /// `error()`, when the file cannot be read.
    bool start(const std::string& path, int game, bool classic);
    /// Runs frames until one is shown (the first step runs every frame
    /// before the chosen game unseen first).
    Step step();
    /// Ends watching: the watched program's sounds stop, and the kit's keys
    /// and random numbers are the live program's again.
    void stop();
    /// Whether a recording is being watched.
    bool active() const { return program_ != nullptr; }
    /// Why `start` or the recording failed; empty otherwise.
    const std::string& error() const { return error_; }
    /// The watched program (null when none).
    const Program* program() const { return program_.get(); }

private:
    /// The small "REPLAY" mark over every watched frame, and the records'
    /// lines of the watched run; with `records` off (classic) the mark alone.
    /// The other additions follow it in the watched program.
    class Marks final : public ScreenAdditions {
    public:
        explicit Marks(bool records) : lines(Records{}), extras(lines) { lines.visible = records; }
        void afterScene(const Program& program) override;
        RecordLines lines;
        GameAdditions extras;
    };

    bool runFrame();
    bool reachedGame() const;
    bool pastGame() const;

    std::FILE* file_ = nullptr;
    std::unique_ptr<KeyScript> script_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<Marks> marks_;
    platform::Random random_;
    platform::GameKeys keys_;
    int game_ = 0;
    bool seen_ = false;
    std::string error_;
};
