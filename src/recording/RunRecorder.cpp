#include "recording/RunRecorder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Files.h"
#include "platform/ScanCodes.h"
#include "recording/KeyScript.h"
#include "recording/RecordingHeader.h"

namespace {

// The game keys' scan codes, in the ascending order a frame lists them.
constexpr std::array<int, platform::kGameKeyCount> kCodesAscending = [] {
    auto codes = platform::key::kGameKeyCodes;
    std::sort(codes.begin(), codes.end());
    return codes;
}();

// Room a frame line may take: "*N", the codes and their blanks, the line's end.
constexpr std::size_t kLongestFrameLine = 64;
// Steps and buffers the writer's lists hold before they first grow.
constexpr std::size_t kStepRoom = 32;

// How much of `text` a comment keeps: all of it up to kMaxCommentLength
// bytes, cut before the character that would cross that length.
std::string_view cutComment(std::string_view text) {
    std::size_t length = std::min(text.size(), RunRecorder::kMaxCommentLength);
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    return text.substr(0, length);
}

}  // namespace

/// A buffer of lines on its way to the file.
struct RunRecorder::Buffer {
    std::array<char, kBufferSize> bytes{};
    std::size_t used = 0;
};

/// The writer's side: the steps asked of it, in order, and the buffers. The
/// mutex is never held while the file is written.
struct RunRecorder::Disk {
    /// One step asked of the writer.
    struct Step {
        enum Kind { Create, Write, Sync, Close } kind;
        Buffer* buffer = nullptr;  // Write's
        unsigned number = 0;       // Create's: the recording's number
        std::string path;          // Create's
    };

    bool run();
    void perform(Step& step);
    void fail(const char* what);
    Buffer* take();

    std::mutex mutex;
    std::vector<Step> steps;  // from `head` on
    std::size_t head = 0;
    std::uint64_t asked = 0;
    std::uint64_t done = 0;
    std::vector<std::unique_ptr<Buffer>> buffers;
    std::vector<Buffer*> free;
    std::string error;  // why recording `failed` stopped
    // The number of the last recording whose writing failed; read by the
    // frames without the mutex.
    std::atomic<unsigned> failed{0};

    // The writer's alone.
    std::FILE* file = nullptr;
    std::string path;
    unsigned number = 0;
};

// The writer's job: every step asked so far, in order.
bool RunRecorder::Disk::run() {
    std::unique_lock lock(mutex);
    while (head < steps.size()) {
        Step step = std::move(steps[head]);
        head += 1;
        if (head == steps.size()) {
            steps.clear();  // keeps its room
            head = 0;
        }
        lock.unlock();
        perform(step);
        lock.lock();
        if (step.buffer != nullptr) {
            step.buffer->used = 0;
            free.push_back(step.buffer);
        }
        done += 1;
    }
    return true;
}

void RunRecorder::Disk::perform(Step& step) {
    switch (step.kind) {
    case Step::Create:
        number = step.number;
        path = std::move(step.path);
        file = platform::createNewFile(path);
        if (file == nullptr) {
            fail("cannot create the recording");
            return;
        }
        // The buffers here are the only ones: each goes to the system at once.
        std::setvbuf(file, nullptr, _IONBF, 0);
        return;
    case Step::Write:
        if (file != nullptr && std::fwrite(step.buffer->bytes.data(), 1, step.buffer->used, file) != step.buffer->used) {
            fail("cannot write the recording");
        }
        return;
    case Step::Sync:
        if (file != nullptr && !platform::syncFile(file)) fail("cannot save the recording");
        return;
    case Step::Close:
        if (file != nullptr && std::fclose(file) != 0) {
            file = nullptr;
            fail("cannot save the recording");
        }
        file = nullptr;
        return;
    }
}

// A step failed: the recording ends where it is, with the reason ("`what`
// PATH: the system's reason", from errno) kept.
void RunRecorder::Disk::fail(const char* what) {
    const int code = errno;
    std::string reason = std::string(what) + " " + path + ": " + std::strerror(code);
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    const std::lock_guard guard(mutex);
    if (failed == number) return;
    error = std::move(reason);
    failed = number;
}

// A buffer to fill: a free one, or a new one while every one waits for the disk.
RunRecorder::Buffer* RunRecorder::Disk::take() {
    const std::lock_guard guard(mutex);
    if (free.empty()) {
        buffers.push_back(std::make_unique<Buffer>());
        return buffers.back().get();
    }
    Buffer* buffer = free.back();
    free.pop_back();
    return buffer;
}

RunRecorder::RunRecorder(platform::JobThread* jobs) : disk_(std::make_shared<Disk>()), jobs_(jobs) {
    disk_->steps.reserve(kStepRoom);
    disk_->free.reserve(kStepRoom);
    // One to fill and one to write: a third is made only when the disk
    // falls behind a whole buffer.
    for (int buffer = 0; buffer < 2; ++buffer) {
        disk_->buffers.push_back(std::make_unique<Buffer>());
        disk_->free.push_back(disk_->buffers.back().get());
    }
    buffer_ = disk_->take();
    if (jobs_ != nullptr) jobs_->keep(disk_);
}

RunRecorder::~RunRecorder() { finish(); }

bool RunRecorder::start(const std::string& utf8Path, std::uint64_t seed, const char* version) {
    finish();
    number_ += 1;
    started_ = true;
    buffer_->used = 0;
    runFrames_ = 0;
    {
        const std::lock_guard guard(disk_->mutex);
        disk_->steps.push_back({Disk::Step::Create, nullptr, number_, utf8Path});
        disk_->asked += 1;
    }
    writeLine(kRecordingTitle, "");
    writeLine(kRecordingSeedLabel, std::to_string(seed));
    writeLine(kRecordingVersionLabel, version != nullptr ? version : "");
    flush();
    return recording();
}

void RunRecorder::addComment(std::string_view text) { writeLine("# ", text); }

void RunRecorder::addFrame(platform::GameKeys keys) {
    if (!recording()) return;
    if (keys != runKeys_ || runFrames_ == KeyScript::kMaxRepeat) writeRun();
    runKeys_ = keys;
    ++runFrames_;
}

void RunRecorder::markGame(int number, std::uint64_t frame) {
    char text[64];
    std::snprintf(text, sizeof text, "game %d starts at frame %llu", number, static_cast<unsigned long long>(frame));
    writeLine("# ", text);
}

void RunRecorder::flush() {
    writeRun();
    handOver(true, false);
}

void RunRecorder::finish() {
    if (!started_) return;
    writeRun();
    handOver(true, true);
    started_ = false;
}

bool RunRecorder::recording() const { return started_ && disk_->failed != number_; }

const std::string& RunRecorder::error() const {
    const std::lock_guard guard(disk_->mutex);
    if (disk_->failed == number_) {
        error_ = disk_->error;
    } else {
        error_.clear();
    }
    return error_;
}

bool RunRecorder::written() const {
    const std::lock_guard guard(disk_->mutex);
    return disk_->done == disk_->asked;
}

// Hands the lines gathered to the writer, then the file's sync and close
// when asked; the next lines go to a buffer of their own.
void RunRecorder::handOver(bool sync, bool close) {
    if (!started_) return;
    const bool lines = buffer_->used > 0 && recording();
    {
        const std::lock_guard guard(disk_->mutex);
        if (lines) disk_->steps.push_back({Disk::Step::Write, buffer_, 0, {}});
        if (sync) disk_->steps.push_back({Disk::Step::Sync, nullptr, 0, {}});
        if (close) disk_->steps.push_back({Disk::Step::Close, nullptr, 0, {}});
        disk_->asked += (lines ? 1 : 0) + (sync ? 1 : 0) + (close ? 1 : 0);
    }
    if (lines) buffer_ = disk_->take();
    buffer_->used = 0;
    Disk* disk = disk_.get();
    platform::JobThread::postTo(jobs_, [disk] { return disk->run(); }, disk);
}

// The run of equal frames so far as one line: "*N codes" for several
// frames, the bare codes for one. The run then starts afresh.
void RunRecorder::writeRun() {
    if (runFrames_ == 0 || !makeRoom(kLongestFrameLine)) return;
    char* out = buffer_->bytes.data() + buffer_->used;
    char* const end = buffer_->bytes.data() + buffer_->bytes.size();
    bool separate = false;
    if (runFrames_ > 1) {
        *out++ = '*';
        out = std::to_chars(out, end, runFrames_).ptr;
        separate = true;
    }
    const platform::KeyboardState held = platform::keyboardStateOf(runKeys_);
    for (const int code : kCodesAscending) {
        if (held[static_cast<std::size_t>(code)] == 0) continue;
        if (separate) *out++ = ' ';
        out = std::to_chars(out, end, code).ptr;
        separate = true;
    }
    *out++ = '\n';
    buffer_->used = static_cast<std::size_t>(out - buffer_->bytes.data());
    runFrames_ = 0;
}

// A line of its own after the frames so far: `start`, then `text` cut to a
// comment's length with its control characters (line ends above all) blanked.
void RunRecorder::writeLine(std::string_view start, std::string_view text) {
    writeRun();
    text = cutComment(text);
    if (!makeRoom(start.size() + text.size() + 1)) return;
    char* out = std::copy(start.begin(), start.end(), buffer_->bytes.data() + buffer_->used);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte < 0x20 || byte == 0x7F) ? ' ' : c;
    }
    *out++ = '\n';
    buffer_->used = static_cast<std::size_t>(out - buffer_->bytes.data());
}

bool RunRecorder::makeRoom(std::size_t bytes) {
    if (recording() && kBufferSize - buffer_->used < bytes) handOver(false, false);
    return recording();
}
