#include "shell/Shell.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "field/FieldSounds.h"
#include "platform/Files.h"
#include "platform/ScanCodes.h"
#include "recording/RecordingFolder.h"
#include "shell/ShellScreens.h"

#ifndef TESSELLUX_VERSION
#define TESSELLUX_VERSION "unknown"
#endif

namespace {

// The recordings kept besides the best game's: this run's and the 19 before.
constexpr std::size_t kRecordingsKept = 20;
// Opacity of the shade over the paused game.
constexpr int kPauseShade = 150;

using shell::isKey;

const char* const kRecordingsFolder = "recordings/";

}  // namespace

Shell::Shell(ShellOptions options)
    : options_(std::move(options)),
      recordsStore_(options_.watchFile.empty() ? options_.folder : std::string(), options_.log, &jobs_),
      settingsStore_(options_.watchFile.empty() ? options_.folder : std::string(), options_.log, &jobs_),
      run_(std::make_unique<Run>(Records{}, sink())),
      recorder_(&jobs_) {}

Shell::~Shell() { finish(); }

bool Shell::start() {
    platform::setWaitWhileInactive(false);
    settings_ = settingsStore_.load();
    newRun(recordsStore_.load());
    // The frames follow the play field's music.
    platform::followMusic(FieldSounds::kMusicFile);
    const bool opened = run_->program.startUp();
    // The writer's thread starts once the kit has (JobThread::start).
    jobs_.start();
    if (!opened) return false;
    // The window exists now: fullscreen and the mix take effect.
    applySettings();
    if (!options_.watchFile.empty()) return startWatching(options_.watchFile, options_.watchGame);
    startRecording();
    return true;
}

void Shell::newRun(const Records& records) {
    run_.reset();
    run_ = std::make_unique<Run>(records, sink());
    run_->extras.install(run_->program, run_->lines, !settings_.classic);
    // The player's own buttons are the live program's alone.
    run_->program.setAddition(4, &touchButtons_);
    applySettings();
}

void Shell::startRecording() {
    if (options_.folder.empty()) return;
    const std::string folder = options_.folder + kRecordingsFolder;
    // The writer makes the folder and removes the oldest recordings before
    // it creates this run's.
    jobs_.post([folder, best = records().bestRecording] {
        std::error_code failed;
        std::filesystem::create_directories(platform::pathOf(folder), failed);
        pruneRecordings(folder, kRecordingsKept - 1, best);
        return true;
    });
    const std::string name = ::recordingName(std::time(nullptr), platform::randomSeed());
    if (!recorder_.start(folder + name, platform::randomSeed(), TESSELLUX_VERSION)) {
        sayWhyNotRecorded();
        return;
    }
    run_->recordingName = name;
    run_->lines.setRecording(name.c_str());
}

const Records& Shell::add(const GameResult& game) {
    // The recording holds the whole game before the records point at it:
    // the writer does its jobs in the order given.
    recorder_.flush();
    GameResult kept = game;
    if (!recorder_.recording()) {
        // No records point at a recording that does not hold the game.
        sayWhyNotRecorded();
        kept.recording.clear();
        kept.gameInRecording = 0;
    }
    const Records& records = recordsStore_.add(kept);
    platform::playerFolderChanged();
    return records;
}

void Shell::sayWhyNotRecorded() {
    const std::string& error = recorder_.error();
    if (saidWhyNotRecorded_ || error.empty()) return;
    saidWhyNotRecorded_ = true;
    std::fprintf(options_.log, "tessellux: this run is not recorded: %s\n", error.c_str());
}

bool Shell::turn() {
    if (quit_) return false;
    // The game's own frames take taps on its buttons; the shell's screens
    // take them anywhere.
    touchButtons_.aim(run_->program.scene(), mode_ == Mode::Paused || mode_ == Mode::Settings || mode_ == Mode::Watching);
    switch (mode_) {
    case Mode::Playing: return playTurn();
    case Mode::Paused: return pausedTurn();
    case Mode::Inactive: return inactiveTurn();
    case Mode::Settings: return settingsTurn();
    case Mode::Watching: return watchTurn();
    case Mode::Releasing: return releasingTurn();
    }
    return false;
}

bool Shell::playTurn() {
    if (!platform::windowActive()) {
        if (run_->program.scene() == Scene::Play) {
            pause();
        } else {
            mode_ = Mode::Inactive;
            platform::holdSounds(true);
        }
        return true;
    }
    Run& run = *run_;
    if (!run.program.runFrame()) return false;
    run.frames += 1;
    if (run.program.frameEvents().gameStarted) platform::gameRunning(true);
    if (run.program.frameEvents().ending != rules::Ending::None) platform::gameRunning(false);
    if (options_.afterFrame != nullptr) options_.afterFrame(run.program, options_.afterFrameContext);
    if (run.lines.gameNumber() > run.markedGame) {
        run.markedGame = run.lines.gameNumber();
        recorder_.markGame(run.markedGame, run.frames);
    }
    recorder_.addFrame(platform::readGameKeys());
    platform::KeyPress press;
    while (mode_ == Mode::Playing && platform::takeKeyPress(press)) handlePlayPress(press);
    if (watchBest_ && mode_ == Mode::Playing) watchBestOnceWritten();
    return !quit_;
}

void Shell::handlePlayPress(const platform::KeyPress& press) {
    if (press.repeat) return;
    const Scene scene = run_->program.scene();
    if (scene == Scene::Play && (PauseBox::isPauseKey(press) || press.target == TouchButtons::kPause)) {
        pause();
        return;
    }
    if (scene != Scene::Play && scene != Scene::Title) return;
    if (isKey(press, platform::key::kM)) {
        toggleMute();
        return;
    }
    if (scene != Scene::Title) return;
    if (isKey(press, platform::key::kEscape) && platform::canQuit()) {
        quit_ = true;
    } else if (isKey(press, platform::key::kS) || press.target == TouchButtons::kSettings) {
        openSettings();
    } else if (isKey(press, platform::key::kW) || press.target == TouchButtons::kWatchBest) {
        watchBest();
    }
}

void Shell::watchBest() {
    const Records& best = records();
    if (best.bestRecording.empty() || best.bestRecordingGame == 0) {
        run_->lines.showNotice("No best game recorded yet");
        return;
    }
    // The best game may be this run's: watched once the writer has
    // written all of it, a frame or so later.
    recorder_.flush();
    watchBest_ = true;
    watchBestOnceWritten();
}

void Shell::watchBestOnceWritten() {
    if (run_->program.scene() != Scene::Title) {
        watchBest_ = false;  // a game started meanwhile
        return;
    }
    if (!recorder_.written()) return;
    watchBest_ = false;
    const Records& best = records();
    startWatching(options_.folder + kRecordingsFolder + best.bestRecording, best.bestRecordingGame);
}

void Shell::pause() {
    mode_ = Mode::Paused;
    platform::holdSounds(true);
    platform::restartFramePacing();
    // Drawn once over the last frame, which stays on the screen.
    shell::dimScreen(kPauseShade);
    pauseBox_.open();
    pauseBox_.draw();
    platform::showScreen();
}

void Shell::resume() {
    mode_ = Mode::Playing;
    platform::holdSounds(false);
    platform::restartFramePacing();
    platform::forgetKeyPresses();
}

void Shell::choosePauseEntry(PauseBox::Entry entry) {
    if (mode_ != Mode::Paused) return;
    const PauseBox::Page shown = pauseBox_.page();
    switch (pauseBox_.choose(entry)) {
    case PauseBox::Outcome::Stay:
        if (pauseBox_.page() != shown) {
            pauseBox_.draw();
            platform::showScreen();
        }
        return;
    case PauseBox::Outcome::Resume:
        resume();
        return;
    case PauseBox::Outcome::GiveUp:
        giveUp();
        return;
    }
}

void Shell::giveUp() {
    // The game counts as played and given up. Its run ends with it: the
    // writer's thread finishes its recording, and a fresh run starts as the
    // game itself does, with a seed drawn as at its start.
    run_->lines.giveUp(run_->program);
    platform::gameRunning(false);
    recorder_.finish();
    platform::reseedRandom();
    newRun(recordsStore_.records());
    platform::restartFramePacing();
    // Its start-up stops every sound: the given-up game's music ends here.
    if (!run_->program.startUp()) {
        quit_ = true;
        return;
    }
    startRecording();
    platform::holdSounds(false);
    leaveScreen();
}

bool Shell::pausedTurn() {
    if (!platform::waitForEvent()) return false;
    platform::KeyPress press;
    while (mode_ == Mode::Paused && platform::takeKeyPress(press)) {
        if (press.repeat) continue;
        if (pauseBox_.page() == PauseBox::Page::Pause && isKey(press, platform::key::kM)) {
            toggleMute();
        } else {
            choosePauseEntry(pauseBox_.entryFor(press));
        }
    }
    // Shows the paused screen again (after the window was covered, say).
    if (mode_ == Mode::Paused) platform::showScreen();
    return !quit_;
}

bool Shell::inactiveTurn() {
    if (!platform::waitForEvent()) return false;
    if (!platform::windowActive()) return true;
    mode_ = Mode::Playing;
    platform::holdSounds(false);
    platform::restartFramePacing();
    platform::forgetKeyPresses();
    return true;
}

void Shell::openSettings() {
    mode_ = Mode::Settings;
    settingsScreen_.open(settings_);
    platform::restartFramePacing();
    platform::clearScreen();
    settingsScreen_.draw();
    platform::showScreen();
}

bool Shell::settingsTurn() {
    if (!platform::waitForEvent()) return false;
    platform::KeyPress press;
    while (mode_ == Mode::Settings && platform::takeKeyPress(press)) {
        switch (settingsScreen_.press(press)) {
        case SettingsScreen::Outcome::Stay:
            break;
        case SettingsScreen::Outcome::Changed:
            settings_ = settingsScreen_.settings();
            applySettings();
            break;
        case SettingsScreen::Outcome::Leave:
            // A folder that cannot be written has been reported by the store.
            if (settingsStore_.save(settings_)) platform::playerFolderChanged();
            leaveScreen();
            break;
        }
    }
    if (mode_ != Mode::Settings) return true;
    platform::clearScreen();
    settingsScreen_.draw();
    platform::showScreen();
    return true;
}

void Shell::leaveScreen() {
    // The title's frames go on once the key that left is let go, so that it
    // does not count as a fresh press there.
    platform::forgetKeyPresses();
    mode_ = Mode::Releasing;
}

bool Shell::releasingTurn() {
    if (platform::gameKeysHeld()) return platform::waitForEvent();
    mode_ = Mode::Playing;
    platform::forgetKeyPresses();
    platform::restartFramePacing();
    return true;
}

void Shell::applySettings() {
    platform::setMix(settings_.musicVolume, settings_.effectsVolume, musicMuted_);
    platform::useKeyBindings(settings_.keys);
    if (run_->program.windowOpened() && platform::fullscreen() != settings_.fullscreen) {
        platform::setFullscreen(settings_.fullscreen);
    }
    // Invisible, the records' lines still follow the games and keep them.
    for (ScreenAdditions* addition : run_->program.additions()) {
        if (addition != nullptr) addition->visible = !settings_.classic;
    }
}

void Shell::toggleMute() {
    musicMuted_ = !musicMuted_;
    platform::setMix(settings_.musicVolume, settings_.effectsVolume, musicMuted_);
}

bool Shell::startWatching(const std::string& path, int game) {
    if (!watching_.start(path, game, settings_.classic)) {
        std::fprintf(options_.log, "tessellux: %s\n", watching_.error().c_str());
        run_->lines.showNotice("That recording cannot be read");
        return options_.watchFile.empty();
    }
    mode_ = Mode::Watching;
    platform::forgetKeyPresses();
    return true;
}

bool Shell::watchTurn() {
    // Like play, watching waits while the window is inactive.
    if (!platform::windowActive()) return platform::waitForEvent();
    platform::KeyPress press;
    bool stop = false;
    while (platform::takeKeyPress(press)) stop = stop || !press.repeat;
    const Watching::Step step = stop ? Watching::Step::Ended : watching_.step();
    if (step == Watching::Step::Going) return true;
    if (!watching_.error().empty()) std::fprintf(options_.log, "tessellux: %s\n", watching_.error().c_str());
    watching_.stop();
    if (step == Watching::Step::Closed || !options_.watchFile.empty()) return false;
    leaveScreen();
    return true;
}

void Shell::finish() {
    watching_.stop();
    recorder_.finish();
    // The writer has a little while for what is left; games it could not add
    // to the records by then (another game holding the lock) are kept aside,
    // and the next start adds them.
    jobs_.finish(options_.savingWait);
    recordsStore_.close();
    settingsStore_.close();
    sayWhyNotRecorded();
    platform::playerFolderChanged();
}
