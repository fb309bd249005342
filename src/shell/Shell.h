#pragma once
// The game as the player runs it: the program of the game itself, and around
// it what the player expects of a game on their machine. Pause (Escape, P,
// Pause, a controller's Start, or the window losing the focus), giving a
// game up from the pause (Q, then Q again), the settings screen (S on the
// title), records kept between runs and shown on the title and end screens,
// every run recorded as a key script, watching the best game (W on the
// title) or any recording, mute (M), and buttons for all of these that a
// touch screen taps.
//
// None of this runs inside a frame of the game: while the player pauses,
// changes settings or watches, no frame of the live program runs, so its
// recording is a plain sequence of its own frames and replays exactly. A
// recording cannot leave play in the middle of a game, so a game given up
// ends its run: its recording stops at that frame, and a fresh run follows,
// a new program with a new seed and a new recording, on its title.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/JobThread.h"
#include "platform/ShellKit.h"
#include "program/Program.h"
#include "recording/RunRecorder.h"
#include "shell/GameAdditions.h"
#include "shell/PauseBox.h"
#include "shell/RecordLines.h"
#include "shell/SettingsScreen.h"
#include "shell/TouchButtons.h"
#include "shell/Watching.h"
#include "store/RecordsStore.h"
#include "store/SettingsStore.h"

/// How the shell starts.
struct ShellOptions {
    /// The player's folder (UTF-8, ending in '/'); empty keeps nothing.
    std::string folder;
    /// A recording to watch instead of playing (`--watch FILE`); the program
    /// ends when it is over.
    std::string watchFile;
    /// The game of that recording to watch, from 1 (`--game N`); 0 for all
    /// of it.
    int watchGame = 0;
    /// Where the shell says what it did with the player's files.
    std::FILE* log = stderr;
    /// Called after each frame the live program runs, with the program as
    /// it ended the frame and `afterFrameContext`: an observer for tools that
    /// measure the game (tools/measure/). It must not allocate nor change the
    /// program. Null: nothing is called.
    void (*afterFrame)(const Program& program, void* context) = nullptr;
    /// Handed to `afterFrame` as it is.
    void* afterFrameContext = nullptr;
    /// How long closing waits for the player's files to be saved; games
    /// not in the records file by then are kept aside for the next start.
    std::chrono::milliseconds savingWait{2000};
};

/// The live program and everything around it, one turn of the loop at a time.
class Shell final : private GameResultSink {
public:
    /// What the loop is doing.
    enum class Mode {
        Playing,   ///< the live program runs its frames
        Paused,    ///< the live program waits under the pause box (PauseBox)
        Inactive,  ///< the window lost the focus outside play: waiting silently
        Settings,  ///< the settings screen
        Watching,  ///< a recording plays in the window
        Releasing, ///< back to the title once the key that left a screen is let go
    };

    explicit Shell(ShellOptions options);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    /// Reads the settings and records, opens the window, starts the live
    /// program and its recording (or the recording to watch). False when no
    /// window could be opened.
    bool start();
    /// One turn of the loop: a frame of the live program, of the watched one,
    /// or one wait for the player's next key while paused or in the settings.
    /// False once the program must end (window closed, Escape on the title,
    /// a watched recording over).
    bool turn();
    /// Chooses `entry` on the box over the paused game, as its key does (a
    /// tap on its line, say): resume, ask whether to give up, give up, or
    /// go back to the pause box. Nothing unless paused.
    void choosePauseEntry(PauseBox::Entry entry);
    /// Has everything pending (recording, records) written before the end,
    /// waiting at most `ShellOptions::savingWait` for the writer's thread.
    void finish();

    /// The live program: this run's (a game given up starts a new one).
    Program& program() { return run_->program; }
    /// What the loop is doing now.
    Mode mode() const { return mode_; }
    /// The box shown over the paused game, and where its lines are
    /// (`PauseBox::entryAt`).
    const PauseBox& pauseBox() const { return pauseBox_; }
    /// The records as they stand.
    const Records& records() const { return run_->lines.records(); }
    /// The settings in force.
    const Settings& settings() const { return settings_; }
    /// File name of this run's recording; empty when it is not recorded.
    const std::string& recordingName() const { return run_->recordingName; }
    /// Frames of this run's program so far.
    std::uint64_t frames() const { return run_->frames; }

private:
    /// One run of the game: a program from its start-up, the additions over
    /// its screens with the records' lines that follow its games, and its
    /// recording's name and frames.
    struct Run {
        Run(const Records& records, GameResultSink* sink) : lines(records, sink) {}
        Program program;
        RecordLines lines;
        GameAdditions extras{lines};
        std::string recordingName;
        std::uint64_t frames = 0;
        int markedGame = 0;
    };

    const Records& add(const GameResult& game) override;
    // Where a run's records' lines hand on its games: this shell.
    GameResultSink* sink() { return this; }

    bool playTurn();
    bool pausedTurn();
    bool inactiveTurn();
    bool settingsTurn();
    bool watchTurn();
    bool releasingTurn();
    void handlePlayPress(const platform::KeyPress& press);
    void watchBest();
    void leaveScreen();
    void newRun(const Records& records);
    void startRecording();
    void pause();
    void resume();
    void giveUp();
    void openSettings();
    void applySettings();
    bool startWatching(const std::string& path, int game);
    void watchBestOnceWritten();
    void sayWhyNotRecorded();
    void endWatching();
    void toggleMute();

    ShellOptions options_;
    // The player's files are written on this thread, never in a frame; it
    // outlives the stores and the recorder that hand it their jobs, and
    // starts once the kit has (`start`).
    platform::JobThread jobs_{platform::JobThread::Mode::Background, false};
    RecordsStore recordsStore_;
    SettingsStore settingsStore_;
    Settings settings_;
    // The buttons a touch screen taps, over every run's screens.
    TouchButtons touchButtons_;
    // This run: never null. Made again when a game is given up.
    std::unique_ptr<Run> run_;
    RunRecorder recorder_;
    SettingsScreen settingsScreen_;
    PauseBox pauseBox_;
    Watching watching_;
    Mode mode_ = Mode::Playing;
    bool watchBest_ = false;
    bool saidWhyNotRecorded_ = false;
    bool musicMuted_ = false;
    bool quit_ = false;
};
