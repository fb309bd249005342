// The shell around the game on the headless backend: pausing runs no frame
// and leaves the run's recording as it would have been, a recorded run
// replays exactly, a game given up ends its run and a fresh one follows,
// watching reaches the chosen game, games end up in the records, and the
// keys the shell keeps for itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "FieldData.h"
#include "FrameReport.h"
#include "TempFolder.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"
#include "recording/KeyScript.h"
#include "recording/RecordingHeader.h"
#include "shell/PauseBox.h"
#include "shell/Shell.h"
#include "store/RecordsStore.h"
#include "store/SettingsStore.h"

namespace {

using platform::KeyPress;
using tessellux_test::GameDataRoot;
using tessellux_test::TempFolder;

constexpr std::uint64_t kSeed = 11;
constexpr int kSessionFrames = 2400;

// The keys of a session, frame by frame: Z now and then (it starts games and
// leaves the end screens), pieces moved left, turned and dropped, so that
// games end quickly by overflowing.
std::vector<platform::KeyboardState> sessionKeys() {
    std::vector<platform::KeyboardState> keys(kSessionFrames);
    for (int frame = 0; frame < kSessionFrames; ++frame) {
        auto& held = keys[static_cast<std::size_t>(frame)];
        const int phase = frame % 40;
        if (frame % 97 == 3) held[platform::key::kZ] = 1;
        if (phase < 6) held[platform::key::kLeft] = 1;
        if (phase > 30) held[platform::key::kDown] = 1;
        if (phase == 12) held[platform::key::kX] = 1;
    }
    return keys;
}

// Hands the headless backend one prepared frame of keys per frame.
class FrameKeys final : public platform::KeySource {
public:
    explicit FrameKeys(std::vector<platform::KeyboardState> frames) : frames_(std::move(frames)) {}
    bool nextFrame(platform::KeyboardState& keys) override {
        if (next_ >= frames_.size()) return false;
        keys = frames_[next_++];
        return true;
    }
    std::size_t taken() const { return next_; }

private:
    std::vector<platform::KeyboardState> frames_;
    std::size_t next_ = 0;
};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The recording's frame lines, without its comments.
std::string framesOf(const std::string& recording) {
    std::istringstream lines(recording);
    std::string line, frames;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '#') frames += line + "\n";
    }
    return frames;
}

// The field as the replay tool reports it.
std::string fieldOf(const Program& program) {
    static FrameReport report(false);
    const std::string& line = report.build(0, program).text();
    return line.substr(line.find("\"field\""));
}

KeyPress key(int code) { return {.key = static_cast<std::uint8_t>(code)}; }

ShellOptions optionsFor(const std::filesystem::path& folder, std::FILE* log) {
    ShellOptions options;
    options.folder = folder.string() + "/";
    options.log = log;
    return options;
}

// A shell on the test data with its files in a folder of its own, fed the
// session's keys; the field is kept after every frame it runs.
struct ShellRun {
    TempFolder folder;
    GameDataRoot root;
    std::FILE* log = std::tmpfile();
    FrameKeys keys{sessionKeys()};
    std::vector<std::string> states;
    std::vector<Scene> scenes;
    std::unique_ptr<Shell> shell;

    explicit ShellRun(bool record = false) {
        platform::headless::reset({.seed = kSeed, .keys = &keys, .record = record});
        shell = std::make_unique<Shell>(optionsFor(folder.path(), log));
    }
    ~ShellRun() {
        shell.reset();
        std::fclose(log);
    }

    /// One turn of the loop; false once the program ends.
    bool turn() {
        const std::uint64_t before = shell->frames();
        const bool going = shell->turn();
        // A fresh run counts its frames from 0 again.
        if (shell->frames() > before) {
            states.push_back(fieldOf(shell->program()));
            scenes.push_back(shell->program().scene());
        }
        return going;
    }
    void turnUntilFrame(std::uint64_t frame) {
        while (shell->frames() < frame && turn()) {
        }
    }
    void turnToTheEnd() {
        while (turn()) {
        }
        shell->finish();
    }
    std::filesystem::path recording() const { return folder.path() / "recordings" / shell->recordingName(); }
    /// The frame (from 1) in which game `number` started.
    std::size_t gameStart(int number) const {
        int games = 0;
        for (std::size_t index = 0; index < scenes.size(); ++index) {
            const bool starts = scenes[index] == Scene::Play && (index == 0 || scenes[index - 1] != Scene::Play);
            if (starts && ++games == number) return index + 1;
        }
        return 0;
    }
};

// Whether any sound plays (held or not).
bool anySoundPlaying() {
    for (int handle = 1; handle <= platform::headless::loadedSoundCount(); ++handle) {
        if (platform::headless::isPlaying(handle)) return true;
    }
    return false;
}

// Whether the last turns drew `text`.
bool drew(const std::string& text) {
    for (const auto& draw : platform::headless::recording().draws) {
        if (draw.text == text) return true;
    }
    return false;
}

// The seed a recording's header names.
std::uint64_t seedOf(const std::filesystem::path& recording) {
    std::FILE* file = std::fopen(recording.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return 0;
    const RecordingHeader header = readRecordingHeader(file);
    std::fclose(file);
    return header.seed.value_or(0);
}

// The field after every frame of a recording played by a program of its
// own, as the replay tool plays it.
std::vector<std::string> replayStates(const std::filesystem::path& recording) {
    std::FILE* file = std::fopen(recording.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (file == nullptr) return {};
    const RecordingHeader header = readRecordingHeader(file);
    KeyScript script(file);
    platform::headless::reset({.seed = header.seed.value_or(0), .keys = &script, .record = false});
    std::vector<std::string> states;
    {
        GameDataRoot root;
        Program program;
        if (program.startUp()) {
            while (program.runFrame()) states.push_back(fieldOf(program));
        }
    }
    std::fclose(file);
    EXPECT_EQ(script.error(), "");
    return states;
}

TEST(Shell, PausingRunsNoFrameAndTheRunReplaysAsPlayed) {
    ShellRun plain;
    ASSERT_TRUE(plain.shell->start());
    plain.turnToTheEnd();
    ASSERT_GE(plain.shell->records().gamesPlayed, 2u) << "the session should hold two whole games";

    ShellRun paused;
    ASSERT_TRUE(paused.shell->start());
    // Each pause key pauses after the frame in which it was pressed; presses
    // while paused other than the pause keys do nothing to the game.
    const KeyPress start{.button = platform::Button::Start};
    const std::vector<std::pair<KeyPress, KeyPress>> pauses = {
        {key(platform::key::kP), key(platform::key::kP)},
        {key(platform::key::kEscape), start},
        {start, key(platform::key::kEscape)},
    };
    for (std::size_t index = 0; index < pauses.size(); ++index) {
        paused.turnUntilFrame(300 + 500 * index);
        while (paused.shell->program().scene() != Scene::Play) paused.turn();
        platform::headless::pressKey(pauses[index].first);
        paused.turn();
        ASSERT_EQ(paused.shell->mode(), Shell::Mode::Paused);
        const std::uint64_t frames = paused.shell->frames();
        const std::size_t keysTaken = paused.keys.taken();
        for (const int other : {platform::key::kLeft, platform::key::kZ, platform::key::kS, platform::key::kW}) {
            platform::headless::pressKey(key(other));
            EXPECT_TRUE(paused.turn());
        }
        EXPECT_EQ(paused.shell->frames(), frames);
        EXPECT_EQ(paused.keys.taken(), keysTaken);
        EXPECT_TRUE(platform::headless::shellState().soundsHeld);
        platform::headless::pressKey(pauses[index].second);
        paused.turn();
        EXPECT_EQ(paused.shell->mode(), Shell::Mode::Playing);
        EXPECT_FALSE(platform::headless::shellState().soundsHeld);
    }
    paused.turnToTheEnd();

    EXPECT_EQ(paused.states, plain.states);
    const std::string recorded = framesOf(readAll(paused.recording()));
    EXPECT_EQ(recorded, framesOf(readAll(plain.recording())));
    EXPECT_EQ(replayStates(paused.recording()), paused.states);
}

// Q on the pause box asks once more, in the browser too (where the program
// cannot end itself); any other key goes back to the pause box, and the
// game is as it was.
TEST(Shell, QOnThePauseBoxAsksOnceMoreAndAnyOtherKeyGoesBack) {
    const KeyPress others[] = {key(platform::key::kX), key(platform::key::kP), key(platform::key::kM),
                               {.button = platform::Button::Start}};
    for (const bool canQuit : {true, false}) {
        for (const KeyPress& other : others) {
            SCOPED_TRACE(testing::Message() << "can quit " << canQuit << ", key " << int{other.key});
            ShellRun run(true);
            platform::headless::setCanQuit(canQuit);
            ASSERT_TRUE(run.shell->start());
            while (run.shell->program().scene() != Scene::Play) run.turn();
            platform::headless::pressKey(key(platform::key::kP));
            platform::headless::clearRecording();
            run.turn();
            ASSERT_EQ(run.shell->mode(), Shell::Mode::Paused);
            EXPECT_TRUE(drew("Q: give up"));
            const std::uint64_t frames = run.shell->frames();
            const std::string recording = run.shell->recordingName();

            platform::headless::pressKey(key(platform::key::kQ));
            platform::headless::clearRecording();
            EXPECT_TRUE(run.turn());
            EXPECT_EQ(run.shell->mode(), Shell::Mode::Paused);
            EXPECT_EQ(run.shell->pauseBox().page(), PauseBox::Page::GiveUp);
            EXPECT_TRUE(drew("GIVE UP THIS GAME?"));

            platform::headless::pressKey(other);
            EXPECT_TRUE(run.turn());
            EXPECT_EQ(run.shell->mode(), Shell::Mode::Paused);
            EXPECT_EQ(run.shell->pauseBox().page(), PauseBox::Page::Pause);
            EXPECT_EQ(run.shell->frames(), frames);
            EXPECT_EQ(run.shell->recordingName(), recording);
            EXPECT_EQ(run.shell->records().gamesPlayed, 0u);
            EXPECT_FALSE(platform::headless::shellState().musicMuted) << "M there goes back, nothing else";

            platform::headless::pressKey(key(platform::key::kP));
            run.turn();
            EXPECT_EQ(run.shell->mode(), Shell::Mode::Playing);
            run.turn();
            EXPECT_EQ(run.shell->frames(), frames + 1);
            EXPECT_EQ(run.shell->program().scene(), Scene::Play);
        }
    }
}

// Confirmed, the game is given up: its music stops, it counts as played and
// given up and sets no best, and its run ends: the recording stops at the
// frame it was given up in and replays to it, and a fresh run with the next
// seed and a recording of its own follows on the title.
TEST(Shell, AGameGivenUpEndsItsRunAndAFreshRunFollows) {
    for (const bool canQuit : {true, false}) {
        SCOPED_TRACE(testing::Message() << "can quit " << canQuit);
        ShellRun run;
        platform::headless::setCanQuit(canQuit);
        ASSERT_TRUE(run.shell->start());
        while (run.shell->program().scene() != Scene::Play) run.turn();
        for (int frame = 0; frame < 100; ++frame) run.turn();
        ASSERT_EQ(run.shell->program().scene(), Scene::Play);
        ASSERT_TRUE(anySoundPlaying()) << "the game's music";
        const std::filesystem::path first = run.recording();

        // P pauses after the frame of this turn, the last of the run.
        for (const int code : {platform::key::kP, platform::key::kQ, platform::key::kQ}) {
            platform::headless::pressKey(key(code));
            EXPECT_TRUE(run.turn());
        }
        const std::size_t played = run.states.size();
        EXPECT_EQ(run.shell->mode(), Shell::Mode::Releasing);
        EXPECT_EQ(run.shell->program().scene(), Scene::Title);
        EXPECT_EQ(run.shell->frames(), 0u);
        EXPECT_FALSE(anySoundPlaying());
        EXPECT_FALSE(platform::headless::shellState().soundsHeld);
        const Records& shown = run.shell->records();
        EXPECT_EQ(shown.gamesPlayed, 1u);
        EXPECT_EQ(shown.gamesGivenUp, 1u);
        EXPECT_EQ(shown.bestDistance, 0);
        EXPECT_EQ(shown.bestRecording, "") << "not even a first game's recording is the best when given up";
        const std::filesystem::path second = run.recording();
        EXPECT_NE(second, first);

        // The fresh run plays on to the end of the keys, games and all.
        run.turnToTheEnd();
        ASSERT_GT(run.states.size(), played);
        EXPECT_EQ(seedOf(first), kSeed);
        EXPECT_EQ(seedOf(second), kSeed + 1);
        EXPECT_EQ(replayStates(first), std::vector<std::string>(run.states.begin(), run.states.begin() + played));
        EXPECT_EQ(replayStates(second), std::vector<std::string>(run.states.begin() + played, run.states.end()));

        const Records kept = RecordsStore(run.folder.path().string() + "/", run.log).load();
        EXPECT_EQ(kept.gamesGivenUp, 1u);
        EXPECT_GE(kept.gamesPlayed, 2u) << "the fresh run's games count on";
        EXPECT_EQ(kept.bestRecording, second.filename().string());
        EXPECT_TRUE(readAll(run.folder.path() / "records.txt").starts_with("tessellux records 2\n"));
    }
}

TEST(Shell, AFrameOfPlayAllocatesNothing) {
    ShellRun run;
    ASSERT_TRUE(run.shell->start());
    while (run.shell->program().scene() != Scene::Play) run.turn();
    // Past the game's first frames, which load what the game needs once.
    for (int frame = 0; frame < 30; ++frame) run.turn();
    ASSERT_EQ(run.shell->program().scene(), Scene::Play);
    const AllocationCount count;
    for (int frame = 0; frame < 120 && run.shell->program().scene() == Scene::Play; ++frame) {
        run.shell->turn();
    }
    EXPECT_EQ(count.made(), 0u);
}

TEST(Shell, LosingTheFocusInPlayPausesUntilResumed) {
    ShellRun run;
    ASSERT_TRUE(run.shell->start());
    run.turnUntilFrame(10);
    while (run.shell->program().scene() != Scene::Play) run.turn();
    platform::headless::setWindowActive(false);
    run.turn();
    EXPECT_EQ(run.shell->mode(), Shell::Mode::Paused);
    const std::uint64_t frames = run.shell->frames();
    platform::headless::setWindowActive(true);
    run.turn();
    EXPECT_EQ(run.shell->frames(), frames) << "the focus coming back does not resume by itself";
    platform::headless::pressKey(key(platform::key::kP));
    run.turn();
    run.turn();
    EXPECT_EQ(run.shell->frames(), frames + 1);
}

TEST(Shell, GamesAreKeptInTheRecordsWithTheirRecording) {
    ShellRun run;
    ASSERT_TRUE(run.shell->start());
    run.turnToTheEnd();
    const Records& shown = run.shell->records();
    ASSERT_GE(shown.gamesPlayed, 2u);
    RecordsStore store(run.folder.path().string() + "/", run.log);
    const Records kept = store.load();
    EXPECT_EQ(kept, shown);
    EXPECT_EQ(kept.bestRecording, run.shell->recordingName());
    EXPECT_GE(kept.bestRecordingGame, 1);
    EXPECT_GT(kept.framesPlayed, 0u);

    // The next run starts with them.
    ShellRun next;
    std::filesystem::copy(run.folder.path(), next.folder.path(), std::filesystem::copy_options::recursive);
    next.shell = std::make_unique<Shell>(optionsFor(next.folder.path(), next.log));
    ASSERT_TRUE(next.shell->start());
    EXPECT_EQ(next.shell->records(), kept);
}

TEST(Shell, WatchingRunsTheChosenGameOfARecording) {
    ShellRun run;
    ASSERT_TRUE(run.shell->start());
    run.turnToTheEnd();
    const std::size_t second = run.gameStart(2);
    ASSERT_GT(second, 0u);

    // A program of its own: the live one's keys and generator stay as they are.
    platform::headless::reset({.seed = 999, .record = false});
    GameDataRoot root;
    Watching watching;
    ASSERT_TRUE(watching.start(run.recording().string(), 2, false)) << watching.error();
    EXPECT_FALSE(platform::headless::shellState().presenting) << "the frames before the game run unseen";
    Watching::Step step = watching.step();
    while (step == Watching::Step::Going && !platform::headless::shellState().presenting) step = watching.step();
    ASSERT_EQ(step, Watching::Step::Going);
    EXPECT_EQ(fieldOf(*watching.program()), run.states[second - 1]);
    for (std::size_t frame = second; frame < second + 60; ++frame) {
        ASSERT_EQ(watching.step(), Watching::Step::Going);
        EXPECT_EQ(fieldOf(*watching.program()), run.states[frame]);
    }
    watching.stop();
    EXPECT_TRUE(platform::headless::shellState().presenting);
}

TEST(Shell, KeysOfTheTitle) {
    struct Case {
        const char* name;
        KeyPress press;
        bool going;
        Shell::Mode mode;
    };
    const Case cases[] = {
        {"Escape quits", key(platform::key::kEscape), false, Shell::Mode::Playing},
        {"S opens the settings", key(platform::key::kS), true, Shell::Mode::Settings},
        {"W without a best game stays", key(platform::key::kW), true, Shell::Mode::Playing},
        {"P does nothing", key(platform::key::kP), true, Shell::Mode::Playing},
    };
    for (const Case& test : cases) {
        ShellRun run;
        ASSERT_TRUE(run.shell->start());
        run.turn();
        platform::headless::pressKey(test.press);
        EXPECT_EQ(run.turn(), test.going) << test.name;
        EXPECT_EQ(run.shell->mode(), test.mode) << test.name;
    }
}

TEST(Shell, SettingsApplyAtOnceAndAreKept) {
    ShellRun run;
    ASSERT_TRUE(run.shell->start());
    run.turn();
    platform::headless::pressKey(key(platform::key::kS));
    run.turn();
    // Music volume down by one step, then back to the title.
    platform::headless::pressKey(key(platform::key::kLeft));
    platform::headless::pressKey(key(platform::key::kEscape));
    run.turn();
    // Back to the title's frames once no game key is held (none here).
    EXPECT_EQ(run.shell->mode(), Shell::Mode::Releasing);
    run.turn();
    EXPECT_EQ(run.shell->mode(), Shell::Mode::Playing);
    EXPECT_EQ(platform::headless::shellState().musicPercent, 90);
    run.shell->finish();  // the writer's thread has saved them
    SettingsStore store(run.folder.path().string() + "/", run.log);
    EXPECT_EQ(store.load().musicVolume, 90);
}

// The buttons a touch screen taps: on the title where the player has a
// touch screen and classic screens are off, drawn and taken; on the
// shell's own screens taps go anywhere.
TEST(Shell, TouchButtons) {
    struct Case {
        const char* name;
        bool touchScreen;
        bool classic;
        int titleTargets;
    };
    const Case cases[] = {
        {"a touch screen", true, false, 2},
        {"no touch screen", false, false, 0},
        {"classic screens", true, true, 0},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        std::FILE* log = std::tmpfile();
        Settings settings;
        settings.classic = test.classic;
        ASSERT_TRUE(SettingsStore(folder.path().string() + "/", log).save(settings));
        GameDataRoot root;
        platform::headless::reset({.seed = kSeed, .record = true});
        platform::headless::setTouchScreen(test.touchScreen);
        Shell shell(optionsFor(folder.path(), log));
        ASSERT_TRUE(shell.start());
        platform::headless::clearRecording();
        ASSERT_TRUE(shell.turn());
        const auto& state = platform::headless::shellState();
        EXPECT_EQ(state.touchTargetCount, test.titleTargets) << test.name;
        bool drawn = false;
        for (const auto& draw : platform::headless::recording().draws) drawn = drawn || draw.text == "Settings";
        EXPECT_EQ(drawn, test.titleTargets > 0) << test.name;
        if (test.titleTargets > 0) {
            // "Best game" with none recorded stays; "Settings" opens them,
            // where a tap anywhere is the screen's to read.
            platform::headless::pressKey({.target = TouchButtons::kWatchBest});
            ASSERT_TRUE(shell.turn());
            EXPECT_EQ(shell.mode(), Shell::Mode::Playing) << test.name;
            platform::headless::pressKey({.target = TouchButtons::kSettings});
            ASSERT_TRUE(shell.turn());
            EXPECT_EQ(shell.mode(), Shell::Mode::Settings) << test.name;
            ASSERT_TRUE(shell.turn());
            EXPECT_EQ(state.touchTargetCount, 1) << test.name;
            EXPECT_EQ(state.touchTargets[0].id, TouchButtons::kScreen) << test.name;
        }
        shell.finish();
        std::fclose(log);
    }
}

// In play a touch screen pauses with the corner's button, and gives the
// game up with taps on the pause box's lines.
TEST(Shell, ATouchScreenPausesAndGivesUpByTaps) {
    ShellRun run;
    platform::headless::setTouchScreen(true);
    ASSERT_TRUE(run.shell->start());
    while (run.shell->program().scene() != Scene::Play) run.turn();
    run.turn();
    const auto& state = platform::headless::shellState();
    ASSERT_EQ(state.touchTargetCount, 1);
    EXPECT_EQ(state.touchTargets[0].id, TouchButtons::kPause);
    EXPECT_TRUE(platform::headless::shellState().gameRunning);
    platform::headless::pressKey({.target = TouchButtons::kPause});
    run.turn();
    ASSERT_EQ(run.shell->mode(), Shell::Mode::Paused);
    // A tap on the box's "give up" asks, a second gives up.
    for (const PauseBox::Page page : {PauseBox::Page::Pause, PauseBox::Page::GiveUp}) {
        ASSERT_EQ(run.shell->pauseBox().page(), page);
        ScreenRect giveUp;
        for (const PauseBox::Line& line : run.shell->pauseBox().lines()) {
            if (line.entry == PauseBox::Entry::GiveUp) giveUp = PauseBox::rectOf(line);
        }
        ASSERT_GT(giveUp.width, 0);
        // Outside every line a tap does nothing.
        platform::headless::pressKey({.target = TouchButtons::kScreen, .x = 10, .y = 10});
        platform::headless::pressKey({.target = TouchButtons::kScreen,
                                      .x = static_cast<std::int16_t>(giveUp.x + giveUp.width / 2),
                                      .y = static_cast<std::int16_t>(giveUp.y + giveUp.height / 2)});
        run.turn();
    }
    EXPECT_EQ(run.shell->program().scene(), Scene::Title);
    EXPECT_EQ(run.shell->records().gamesGivenUp, 1u);
    EXPECT_FALSE(platform::headless::shellState().gameRunning);
    run.shell->finish();
}

// The shell names the play field's music as the one the frames follow.
TEST(Shell, NamesThePlayFieldsMusicAsTheOneTheFramesFollow) {
    ShellRun run;
    EXPECT_EQ(platform::headless::shellState().music, "");
    ASSERT_TRUE(run.shell->start());
    EXPECT_EQ(platform::headless::shellState().music, "Data/mainBGM.ogg");
}

TEST(Shell, ClassicScreensCarryNoRecords) {
    for (const bool classic : {false, true}) {
        TempFolder folder;
        std::FILE* log = std::tmpfile();
        Settings settings;
        settings.classic = classic;
        ASSERT_TRUE(SettingsStore(folder.path().string() + "/", log).save(settings));
        GameDataRoot root;
        platform::headless::reset({.seed = kSeed, .record = true});
        Shell shell(optionsFor(folder.path(), log));
        ASSERT_TRUE(shell.start());
        platform::headless::clearRecording();
        ASSERT_TRUE(shell.turn());
        bool recordsShown = false;
        for (const auto& draw : platform::headless::recording().draws) {
            recordsShown = recordsShown || draw.text.find("BEST") != std::string::npos;
        }
        EXPECT_EQ(recordsShown, !classic);
        shell.finish();
        std::fclose(log);
    }
}

}  // namespace

namespace {

// A key bound to an action moves the piece exactly as the default key does,
// with the same repeat timing; two keys of one action act as one key.
TEST(KeyBindingsInPlay, ABoundKeyPlaysLikeTheDefault) {
    constexpr int kA = 30;
    constexpr int kD = 32;
    platform::KeyBindings bound = platform::KeyBindings::defaults();
    bound.keys[static_cast<std::size_t>(platform::GameKey::Left)] = {kA, kD};

    struct Case {
        const char* name;
        platform::KeyBindings bindings;
        std::vector<std::vector<int>> frames;  // keys held per frame, after Z started the game
    };
    std::vector<std::vector<int>> byDefault(40, {platform::key::kLeft});
    std::vector<std::vector<int>> byA(40, {kA});
    // A held, D joins and A lets go: one long hold, never a fresh press.
    std::vector<std::vector<int>> handedOver(40, {kA});
    for (std::size_t frame = 15; frame < 40; ++frame) handedOver[frame] = frame < 25 ? std::vector<int>{kA, kD} : std::vector<int>{kD};
    const Case cases[] = {
        {"the default key", platform::KeyBindings::defaults(), byDefault},
        {"a bound key", bound, byA},
        {"two keys of one action", bound, handedOver},
    };
    std::vector<int> expected;
    for (const Case& test : cases) {
        tessellux_test::GameDataRoot root;
        platform::headless::reset({.seed = kSeed, .record = false});
        platform::useKeyBindings(test.bindings);
        Program program;
        ASSERT_TRUE(program.startUp());
        // A fresh Z on the title starts the game.
        program.runFrame();
        platform::headless::setKeys({platform::key::kZ});
        program.runFrame();
        ASSERT_EQ(program.scene(), Scene::Play);
        std::vector<int> columns;
        for (const auto& keys : test.frames) {
            platform::KeyboardState state{};
            for (const int code : keys) state[static_cast<std::size_t>(code)] = 1;
            platform::headless::setKeys(state);
            program.runFrame();
            columns.push_back(program.game().piece().column);
        }
        if (expected.empty()) expected = columns;
        EXPECT_EQ(columns, expected) << test.name;
        EXPECT_NE(columns.front(), columns.back()) << test.name << ": the piece should have moved";
    }
}

}  // namespace
