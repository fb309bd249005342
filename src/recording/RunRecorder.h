#pragma once
// Every run the game plays is kept as a key script, which the replay tool
// and the game's own player run as they are (the comments at its start say
// the seed to replay it with: RecordingHeader.h).
//
// Frames are written as the keys change: a run of equal frames becomes one
// "*N codes..." line when the keys change, at `flush` or at `markGame`. The
// lines gather in a buffer that, when nearly full, is handed to the writer's
// thread (platform/JobThread.h), which writes it to the file while the next
// buffer fills: a frame costs no allocation, no call to the system and no
// wait for the disk. The writer creates, writes, syncs and closes the file
// in the order the recorder asks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/GameKeys.h"
#include "platform/JobThread.h"

/// Writes one run's frames to a recording file.
class RunRecorder {
public:
    /// Bytes gathered before they are written to the file.
    static constexpr std::size_t kBufferSize = 16 * 1024;
    /// Longest comment text kept, in bytes; a longer one is cut (never
    /// inside a UTF-8 character).
    static constexpr std::size_t kMaxCommentLength = 200;

    /// A recorder whose files `jobs` writes; without, they are written at
    /// once (tools and tests).
    explicit RunRecorder(platform::JobThread* jobs = nullptr);
    /// Finishes the recording.
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Finishes any recording under way, creates the file `utf8Path` and
    /// writes its header: kRecordingTitle, "# seed `seed`", "# version
    /// `version`". False, with the reason in `error()`, when the file exists
    /// already or cannot be made or written; nothing is recorded then. With
    /// a writer's thread that shows later: `recording()` turns false.
    bool start(const std::string& utf8Path, std::uint64_t seed, const char* version);
    /// Adds "# `text`" at this point (control characters become blanks).
    void addComment(std::string_view text);
    /// Adds one frame with `keys` held.
    void addFrame(platform::GameKeys keys);
    /// Adds "# game `number` starts at frame `frame`", for people who read
    /// the file; the frames are not touched.
    void markGame(int number, std::uint64_t frame);
    /// Has every frame added so far written to the file and synced to the
    /// disk (at once without a writer's thread). A run of equal frames under
    /// way goes on in a line of its own, which replays the same.
    void flush();
    /// Flushes and has the file closed; the recorder then records nothing
    /// until the next `start`.
    void finish();

    /// Whether a recording is under way: started, not finished, no write
    /// known to have failed.
    bool recording() const;
    /// Empty, or why the last `start` failed or why the recording stopped
    /// (a write failed: the disk is full, say). Set once per recording:
    /// later calls leave it as it is until the next `start`.
    const std::string& error() const;
    /// Whether the writer has done everything asked of it so far: what was
    /// flushed is in the file.
    bool written() const;

private:
    struct Buffer;
    struct Disk;

    void writeRun();
    void writeLine(std::string_view start, std::string_view text);
    bool makeRoom(std::size_t bytes);
    void handOver(bool sync, bool close);

    std::shared_ptr<Disk> disk_;
    platform::JobThread* jobs_;
    Buffer* buffer_;  // the one being filled, the frames' alone
    unsigned number_ = 0;  // of the recording under way or last made
    bool started_ = false;
    platform::GameKeys runKeys_;
    std::uint64_t runFrames_ = 0;
    mutable std::string error_;
};
