// Recording a run: what the recorder writes replays through the key-script
// reader frame for frame, whatever the runs, flushes and game marks; the
// lines it writes; its header read back; a file that exists already; a
// write that fails; no allocation per frame.

#include "recording/RunRecorder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "TempFolder.h"
#include "platform/Files.h"
#include "platform/JobThread.h"
#include "platform/ScanCodes.h"
#include "recording/KeyScript.h"
#include "recording/RecordingHeader.h"

using platform::GameKeys;
using tessellux_test::TempFolder;

namespace {

// Game keys by bit: bit n stands for GameKey n.
constexpr unsigned kZ = 1, kX = 2, kLeft = 4, kRight = 8, kDown = 16, kAllKeys = 31;

GameKeys keysOf(unsigned mask) {
    GameKeys keys;
    for (int key = 0; key < platform::kGameKeyCount; ++key) {
        if ((mask >> key) & 1u) keys.press(static_cast<platform::GameKey>(key));
    }
    return keys;
}

// A stretch of a run: `frames` frames with the keys of `keys` held, then
// perhaps a flush or a game's start.
enum class Then { Nothing, Flush, MarkGame };
struct Stretch {
    unsigned keys;
    std::uint64_t frames;
    Then then = Then::Nothing;
};

// Plays `stretches` into `recorder`; returns every frame's keys, in order.
// Games are numbered from 1 and marked at the frame count so far.
std::vector<GameKeys> play(RunRecorder& recorder, const std::vector<Stretch>& stretches) {
    std::vector<GameKeys> frames;
    int games = 0;
    for (const Stretch& stretch : stretches) {
        frames.insert(frames.end(), stretch.frames, keysOf(stretch.keys));
        for (std::uint64_t frame = 0; frame < stretch.frames; ++frame) recorder.addFrame(keysOf(stretch.keys));
        if (stretch.then == Then::Flush) recorder.flush();
        if (stretch.then == Then::MarkGame) recorder.markGame(++games, frames.size());
    }
    return frames;
}

std::string contents(const std::string& path) {
    std::ifstream file(platform::pathOf(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What follows the three header lines.
std::string body(const std::string& path) {
    const std::string text = contents(path);
    std::size_t start = 0;
    for (int line = 0; line < 3 && start != std::string::npos; ++line) start = text.find('\n', start) + 1;
    return text.substr(start);
}

// The frames a KeyScript reads from `file` as the game's keys, at most
// `limit` of them; the script must be good.
std::vector<GameKeys> replay(std::FILE* file, std::size_t limit) {
    std::vector<GameKeys> frames;
    KeyScript script(file);
    platform::KeyboardState keys{};
    while (frames.size() < limit && script.nextFrame(keys)) frames.push_back(platform::gameKeysOf(keys));
    EXPECT_EQ(script.error(), "");
    return frames;
}

// Whether the recording at `path` replays as the frames `played`; on a
// difference, names the first frame that differs rather than printing them all.
::testing::AssertionResult replaysAs(const std::string& path, const std::vector<GameKeys>& played) {
    std::FILE* file = platform::openFile(path, "rb");
    if (file == nullptr) return ::testing::AssertionFailure() << "cannot open " << path;
    const std::vector<GameKeys> replayed = replay(file, played.size() + 1);
    std::fclose(file);
    const auto first = std::mismatch(replayed.begin(), replayed.end(), played.begin(), played.end()).first;
    if (replayed.size() == played.size() && first == replayed.end()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << replayed.size() << " frames replayed of " << played.size()
                                         << " played, the first difference at frame " << (first - replayed.begin());
}

// Every combination of keys in turn, `rounds` times: the keys change every frame.
std::vector<Stretch> everyCombination(int rounds) {
    std::vector<Stretch> stretches;
    for (int round = 0; round < rounds; ++round) {
        for (unsigned mask = 0; mask <= kAllKeys; ++mask) stretches.push_back({mask, 1});
    }
    return stretches;
}

class RunRecording : public ::testing::Test {
protected:
    std::string path(const std::string& name = "run.keys") const { return platform::utf8Of(folder.path() / name); }

    TempFolder folder;
};

}  // namespace

TEST_F(RunRecording, ReplaysFrameForFrame) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
    };
    const Case cases[] = {
        {"no frames", {}},
        {"one frame without keys", {{0, 1}}},
        {"one frame with keys", {{kZ | kDown, 1}}},
        {"runs", {{0, 120}, {kZ, 3}, {kZ | kDown, 2}, {0, 1}, {kLeft, 40}, {kRight | kX, 1}, {0, 7}}},
        {"keys that change every frame", everyCombination(3)},
        {"a run of two million frames", {{kRight, 2'000'000}, {0, 2}}},
        {"a flush within a run", {{kZ, 50, Then::Flush}, {kZ, 50}}},
        {"a flush where the keys change", {{kZ, 1, Then::Flush}, {kX, 1}}},
        {"flushes with no frame between", {{kDown, 5, Then::Flush}, {kDown, 0, Then::Flush}, {kDown, 5}}},
        {"a flush before the first frame", {{0, 0, Then::Flush}, {0, 3}}},
        {"a flush after a single frame", {{kLeft, 1, Then::Flush}, {kLeft, 1, Then::Flush}}},
        {"games marked within runs", {{0, 30, Then::MarkGame}, {0, 30}, {kZ, 1, Then::MarkGame}, {kZ, 1}}},
        {"a game marked before the first frame", {{0, 0, Then::MarkGame}, {kX, 4}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("case" + std::to_string(index++) + ".keys");
        std::vector<GameKeys> played;
        {
            RunRecorder recorder;
            ASSERT_TRUE(recorder.start(file, 1, "test")) << recorder.error();
            played = play(recorder, c.stretches);
        }  // the recorder finishes as it goes
        EXPECT_TRUE(replaysAs(file, played));
    }
}

TEST_F(RunRecording, WritesEachRunAsOneLineOfAscendingCodes) {
    struct Case {
        std::vector<Stretch> stretches;
        std::string lines;
    };
    const Case cases[] = {
        {{{0, 1}}, "\n"},
        {{{0, 5}}, "*5\n"},
        {{{kDown | kZ, 1}}, "44 208\n"},
        {{{kAllKeys, 3}}, "*3 44 45 203 205 208\n"},
        {{{kRight | kLeft, 2}, {kRight | kLeft, 1}, {0, 1}}, "*3 203 205\n\n"},
        {{{kX, 2, Then::Flush}, {kX, 1}}, "*2 45\n45\n"},
        {{{0, 2, Then::MarkGame}, {0, 1}, {kZ, 0, Then::MarkGame}},
         "*2\n# game 1 starts at frame 2\n\n# game 2 starts at frame 3\n"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string file = path("case" + std::to_string(index++) + ".keys");
        RunRecorder recorder;
        ASSERT_TRUE(recorder.start(file, 1, "test")) << recorder.error();
        play(recorder, c.stretches);
        recorder.finish();
        EXPECT_FALSE(recorder.recording());
        EXPECT_EQ(body(file), c.lines);
    }
}

TEST_F(RunRecording, ALongSessionPassesTheBufferManyTimes) {
    // Keys that change every frame, a still stretch now and then, a flush and
    // a new game every so often: about a hundred buffers' worth of lines,
    // written at once and by a writer's thread.
    std::vector<Stretch> stretches;
    for (int frame = 0; frame < 300'000; ++frame) {
        const bool still = frame % 10'000 == 0;
        const Then then = frame % 50'000 == 7 ? Then::MarkGame : frame % 25'000 == 3 ? Then::Flush : Then::Nothing;
        stretches.push_back({still ? 0u : frame % 2 == 0 ? kZ | kDown : kLeft, still ? 500u : 1u, then});
    }
    for (const auto mode : {platform::JobThread::Mode::AtOnce, platform::JobThread::Mode::Background}) {
        const std::string file = path(mode == platform::JobThread::Mode::AtOnce ? "at-once.keys" : "thread.keys");
        platform::JobThread jobs(mode);
        RunRecorder recorder(&jobs);
        ASSERT_TRUE(recorder.start(file, 1, "test")) << recorder.error();
        const std::vector<GameKeys> played = play(recorder, stretches);
        recorder.finish();
        EXPECT_TRUE(jobs.finish(std::chrono::minutes(5)));
        EXPECT_TRUE(recorder.written());
        EXPECT_GT(std::filesystem::file_size(platform::pathOf(file)), 50 * RunRecorder::kBufferSize);
        EXPECT_TRUE(replaysAs(file, played));
    }
}

TEST_F(RunRecording, StartsWithItsHeaderAndCommentsThatStayOneLine) {
    const std::string file = path();
    const std::string longComment(1000, 'c');
    std::string euros;
    for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";  // €, three bytes
    RunRecorder recorder;
    ASSERT_TRUE(recorder.start(file, UINT64_MAX, "1.2.3 (test)")) << recorder.error();
    recorder.addComment("keys: Z X");
    recorder.addFrame(keysOf(kZ));
    recorder.addComment("not\n203\ra frame");
    recorder.addComment(longComment);
    recorder.addComment(euros);
    recorder.addFrame(keysOf(kZ));
    recorder.finish();

    std::istringstream lines(contents(file));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) read.push_back(line);
    std::string euroLine = "# ";
    for (int i = 0; i < 66; ++i) euroLine += "\xE2\x82\xAC";  // as many whole ones as fit in 200 bytes
    const std::vector<std::string> expected = {
        "# tessellux recording", "# seed 18446744073709551615", "# version 1.2.3 (test)",
        "# keys: Z X",           "44",                          "# not 203 a frame",
        "# " + longComment.substr(0, RunRecorder::kMaxCommentLength), euroLine, "44"};
    EXPECT_EQ(read, expected);

    std::FILE* opened = platform::openFile(file, "rb");
    ASSERT_NE(opened, nullptr);
    const RecordingHeader header = readRecordingHeader(opened);
    EXPECT_EQ(header, (RecordingHeader{true, UINT64_MAX, "1.2.3 (test)"}));
    // The file is where it was: the script reads all of it.
    EXPECT_EQ(replay(opened, 3), (std::vector<GameKeys>{keysOf(kZ), keysOf(kZ)}));
    std::fclose(opened);
}

TEST(RecordingHeader, ReadsTheLeadingCommentsOnly) {
    struct Case {
        const char* text;
        RecordingHeader header;
    };
    const Case cases[] = {
        {"# tessellux recording\n# seed 42\n# version 0.1.0\n# more\n44\n", {true, 42, "0.1.0"}},
        {"# tessellux recording\r\n# seed 42\r\n# version 2\r\n", {true, 42, "2"}},
        {"  # a script of someone's\n# seed 7\n", {false, 7, ""}},
        {"# tessellux recording\n44\n# seed 42\n", {true, std::nullopt, ""}},
        {"\n# seed 42\n", {false, std::nullopt, ""}},
        {"# tessellux recording\n# seed 4x2\n", {true, std::nullopt, ""}},
        {"# seed -1\n", {false, std::nullopt, ""}},
        {"# seed 18446744073709551616\n", {false, std::nullopt, ""}},
        {"# seed \n", {false, std::nullopt, ""}},
        {"# seed 5\n# seed 6\n", {false, 5, ""}},
        {"", {false, std::nullopt, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs(c.text, file);
        std::rewind(file);
        EXPECT_EQ(readRecordingHeader(file), c.header);
        EXPECT_EQ(std::ftell(file), 0);
        std::fclose(file);
    }
}

TEST_F(RunRecording, NeverOverwritesAFileAndRecordsNothingWhenItCannotStart) {
    folder.write("taken.keys", "44\n");
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {path("taken.keys"), "File exists"},
        {path("missing/run.keys"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RunRecorder recorder;
        EXPECT_FALSE(recorder.start(c.file, 1, "test"));
        EXPECT_FALSE(recorder.recording());
        EXPECT_NE(recorder.error().find(c.file), std::string::npos) << recorder.error();
        EXPECT_NE(recorder.error().find(c.reason), std::string::npos) << recorder.error();
        recorder.addFrame(keysOf(kZ));
        recorder.markGame(1, 1);
        recorder.finish();
    }
    EXPECT_EQ(contents(path("taken.keys")), "44\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));

    // With a writer's thread the start cannot tell; the recorder learns it
    // once the writer has tried.
    platform::JobThread jobs;
    RunRecorder recorder(&jobs);
    recorder.start(path("taken.keys"), 1, "test");
    recorder.addFrame(keysOf(kZ));
    recorder.flush();
    EXPECT_TRUE(jobs.finish(std::chrono::minutes(5)));
    EXPECT_FALSE(recorder.recording());
    EXPECT_NE(recorder.error().find("File exists"), std::string::npos) << recorder.error();
    EXPECT_EQ(contents(path("taken.keys")), "44\n");
}

TEST_F(RunRecording, StartingAgainFinishesTheRecordingUnderWay) {
    RunRecorder recorder;
    ASSERT_TRUE(recorder.start(path("first.keys"), 1, "test"));
    const std::vector<GameKeys> first = play(recorder, {{kZ, 10}, {kX, 1}});
    ASSERT_TRUE(recorder.start(path("second.keys"), 2, "test"));
    const std::vector<GameKeys> second = play(recorder, {{kDown, 3}});
    recorder.finish();
    EXPECT_TRUE(replaysAs(path("first.keys"), first));
    EXPECT_TRUE(replaysAs(path("second.keys"), second));
}

namespace {

// Limits the size of every file this program writes, as a full disk would,
// while it lives; a write past the limit then fails instead of signalling.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = SIG_DFL;
};

}  // namespace

TEST_F(RunRecording, AWriteThatFailsStopsTheRecordingAndSaysWhyOnce) {
    const std::string file = path();
    RunRecorder recorder;
    ASSERT_TRUE(recorder.start(file, 1, "test"));
    constexpr rlim_t kLimit = 3 * RunRecorder::kBufferSize + 100;
    {
        const FileSizeLimit full(kLimit);
        for (int frame = 0; frame < 100'000 && recorder.recording(); ++frame) {
            recorder.addFrame(keysOf(frame % 2 == 0 ? kZ : 0));
        }
    }
    EXPECT_FALSE(recorder.recording());
    const std::string error = recorder.error();
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    // Later calls write nothing and keep the first reason.
    play(recorder, {{kX, 40'000, Then::MarkGame}, {kZ, 1, Then::Flush}});
    recorder.finish();
    EXPECT_EQ(recorder.error(), error);
    EXPECT_LE(std::filesystem::file_size(platform::pathOf(file)), kLimit);
}

TEST_F(RunRecording, AllocatesNothingPerFrame) {
    RunRecorder recorder;
    ASSERT_TRUE(recorder.start(path(), 1, "test"));
    const std::vector<Stretch> stretches = everyCombination(5000);  // ~600 KB: the buffer is written many times
    const AllocationCount count;
    for (const Stretch& stretch : stretches) recorder.addFrame(keysOf(stretch.keys));
    recorder.markGame(2, stretches.size());
    recorder.flush();
    EXPECT_EQ(count.made(), 0u);
    EXPECT_TRUE(recorder.recording()) << recorder.error();
}
