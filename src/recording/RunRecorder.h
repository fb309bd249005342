#pragma once
// Every run the game plays is kept as a key script, which the replay tool
// and the game's own player run as they are (the comments at its start say
// the seed to replay it with: RecordingHeader.h).
//
// Frames are written as the keys change: a run of equal frames becomes one
// "*N codes..." line when the keys change, at `flush` or at `markGame`. The
// lines gather in a fixed buffer that goes to the file when nearly full, so
// a frame costs no allocation and, nearly always, no call to the system.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/GameKeys.h"

/// Writes one run's frames to a recording file.
class RunRecorder {
public:
    /// Bytes gathered before they are written to the file.
    static constexpr std::size_t kBufferSize = 16 * 1024;
    /// Longest comment text kept, in bytes; a longer one is cut (never
    /// inside a UTF-8 character).
    static constexpr std::size_t kMaxCommentLength = 200;

    RunRecorder() = default;
    /// Finishes the recording.
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// Finishes any recording under way, creates the file `utf8Path` and
    /// writes its header: kRecordingTitle, "# seed `seed`", "# version
    /// `version`". False, with the reason in `error()`, when the file exists
    /// already or cannot be made or written; nothing is recorded then.
    bool start(const std::string& utf8Path, std::uint64_t seed, const char* version);
    /// Adds "# `text`" at this point (control characters become blanks).
    void addComment(std::string_view text);
    /// Adds one frame with `keys` held.
    void addFrame(platform::GameKeys keys);
    /// Adds "# game `number` starts at frame `frame`", for people who read
    /// the file; the frames are not touched.
    void markGame(int number, std::uint64_t frame);
    /// Writes every frame added so far to the file and waits until the
    /// system has it on the disk. A run of equal frames under way goes on in
    /// a line of its own, which replays the same.
    void flush();
    /// Flushes and closes the file; the recorder then records nothing until
    /// the next `start`.
    void finish();

    /// Whether a recording is under way: started, not finished, no write failed.
    bool recording() const { return file_ != nullptr; }
    /// Empty, or why the last `start` failed or why the recording stopped
    /// (a write failed: the disk is full, say). Set once per recording:
    /// later calls leave it as it is until the next `start`.
    const std::string& error() const { return error_; }

private:
    void writeRun();
    void writeLine(std::string_view start, std::string_view text);
    bool makeRoom(std::size_t bytes);
    void writeBuffer();
    void stop(const char* what);
    std::string failure(const char* what) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
    platform::GameKeys runKeys_;
    std::uint64_t runFrames_ = 0;
    std::size_t used_ = 0;
    std::array<char, kBufferSize> buffer_{};
};
