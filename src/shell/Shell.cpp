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

bool isKey(const platform::KeyPress& press, int code) { return press.key == code && !press.alt; }

// Escape, P, Pause or a controller's Start: pause and resume.
bool isPauseKey(const platform::KeyPress& press) {
    return isKey(press, platform::key::kEscape) || isKey(press, platform::key::kP) ||
           isKey(press, platform::key::kPause) || press.button == platform::Button::Start;
}

const char* const kRecordingsFolder = "recordings/";

}  // namespace

Shell::Shell(ShellOptions options)
    : options_(std::move(options)),
      recordsStore_(options_.watchFile.empty() ? options_.folder : std::string(), options_.log, &jobs_),
      settingsStore_(options_.watchFile.empty() ? options_.folder : std::string(), options_.log, &jobs_),
      lines_(Records{}, this),
      recorder_(&jobs_) {}

Shell::~Shell() { finish(); }

bool Shell::start() {
    platform::setWaitWhileInactive(false);
    settings_ = settingsStore_.load();
    lines_ = RecordLines(recordsStore_.load(), this);
    extras_.install(program_, lines_, !settings_.classic);
    // The player's own buttons are the live program's alone.
    program_.setAddition(4, &touchButtons_);
    applySettings();
    // The frames follow the play field's music.
    platform::followMusic(FieldSounds::kMusicFile);
    const bool opened = program_.startUp();
    // The writer's thread starts once the kit has (JobThread::start).
    jobs_.start();
    if (!opened) return false;
    // The window exists now: fullscreen and the mix take effect.
    applySettings();
    if (!options_.watchFile.empty()) return startWatching(options_.watchFile, options_.watchGame);
    startRecording();
    return true;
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
    recordingName_ = name;
    lines_.setRecording(name.c_str());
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
    touchButtons_.aim(program_.scene(), mode_ == Mode::Paused || mode_ == Mode::Settings || mode_ == Mode::Watching);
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
        if (program_.scene() == Scene::Play) {
            pause();
        } else {
            mode_ = Mode::Inactive;
            platform::holdSounds(true);
        }
        return true;
    }
    if (!program_.runFrame()) return false;
    frames_ += 1;
    if (program_.frameEvents().gameStarted) platform::gameRunning(true);
    if (program_.frameEvents().ending != rules::Ending::None) platform::gameRunning(false);
    if (options_.afterFrame != nullptr) options_.afterFrame(program_, options_.afterFrameContext);
    if (lines_.gameNumber() > markedGame_) {
        markedGame_ = lines_.gameNumber();
        recorder_.markGame(markedGame_, frames_);
    }
    recorder_.addFrame(platform::readGameKeys());
    platform::KeyPress press;
    while (mode_ == Mode::Playing && platform::takeKeyPress(press)) handlePlayPress(press);
    if (watchBest_ && mode_ == Mode::Playing) watchBestOnceWritten();
    return !quit_;
}

void Shell::handlePlayPress(const platform::KeyPress& press) {
    if (press.repeat) return;
    const Scene scene = program_.scene();
    if (scene == Scene::Play && (isPauseKey(press) || press.target == TouchButtons::kPause)) {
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
        lines_.showNotice("No best game recorded yet");
        return;
    }
    // The best game may be this run's: watched once the writer has
    // written all of it, a frame or so later.
    recorder_.flush();
    watchBest_ = true;
    watchBestOnceWritten();
}

void Shell::watchBestOnceWritten() {
    if (program_.scene() != Scene::Title) {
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
    drawPause();
    platform::showScreen();
}

void Shell::resume() {
    mode_ = Mode::Playing;
    platform::holdSounds(false);
    platform::restartFramePacing();
    platform::forgetKeyPresses();
}

void Shell::drawPause() const {
    // Drawn once over the last frame, which stays on the screen.
    shell::dimScreen(kPauseShade);
    shell::drawPanel(170, 168, 470, 312);
    shell::drawCentred(188, palette::highlight(), "PAUSED");
    shell::drawCentred(228, palette::body(), "P, Esc or Start: resume");
    if (platform::canQuit()) shell::drawCentred(252, palette::body(), "Q: quit");
    shell::drawCentred(276, palette::hint(), "M: music on/off");
}

bool Shell::pausedTurn() {
    if (!platform::waitForEvent()) return false;
    platform::KeyPress press;
    while (mode_ == Mode::Paused && platform::takeKeyPress(press)) {
        if (press.repeat) continue;
        if (isPauseKey(press)) {
            resume();
        } else if (isKey(press, platform::key::kQ) && platform::canQuit()) {
            quit_ = true;
            return false;
        } else if (isKey(press, platform::key::kM)) {
            toggleMute();
        }
    }
    // Shows the paused screen again (after the window was covered, say).
    if (mode_ == Mode::Paused) platform::showScreen();
    return true;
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
    if (program_.windowOpened() && platform::fullscreen() != settings_.fullscreen) {
        platform::setFullscreen(settings_.fullscreen);
    }
    // Invisible, the records' lines still follow the games and keep them.
    for (ScreenAdditions* addition : program_.additions()) {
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
        lines_.showNotice("That recording cannot be read");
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
