#include "recording/RunRecorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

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

RunRecorder::~RunRecorder() { finish(); }

bool RunRecorder::start(const std::string& utf8Path, std::uint64_t seed, const char* version) {
    finish();
    error_.clear();
    path_ = utf8Path;
    file_ = platform::createNewFile(utf8Path);
    if (file_ == nullptr) {
        error_ = failure("cannot create the recording");
        return false;
    }
    // The buffer here is the only one: a full buffer goes to the system at once.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    writeLine(kRecordingTitle, "");
    writeLine(kRecordingSeedLabel, std::to_string(seed));
    writeLine(kRecordingVersionLabel, version != nullptr ? version : "");
    flush();
    return recording();
}

void RunRecorder::addComment(std::string_view text) { writeLine("# ", text); }

void RunRecorder::addFrame(platform::GameKeys keys) {
    if (file_ == nullptr) return;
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
    writeBuffer();
    if (file_ != nullptr && !platform::syncFile(file_)) stop("cannot save the recording");
}

void RunRecorder::finish() {
    flush();
    if (file_ == nullptr) return;
    if (std::fclose(file_) != 0 && error_.empty()) error_ = failure("cannot save the recording");
    file_ = nullptr;
}

// The run of equal frames so far as one line: "*N codes" for several
// frames, the bare codes for one. The run then starts afresh.
void RunRecorder::writeRun() {
    if (runFrames_ == 0 || !makeRoom(kLongestFrameLine)) return;
    char* out = buffer_.data() + used_;
    char* const end = buffer_.data() + buffer_.size();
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
    used_ = static_cast<std::size_t>(out - buffer_.data());
    runFrames_ = 0;
}

// A line of its own after the frames so far: `start`, then `text` cut to a
// comment's length with its control characters (line ends above all) blanked.
void RunRecorder::writeLine(std::string_view start, std::string_view text) {
    writeRun();
    text = cutComment(text);
    if (!makeRoom(start.size() + text.size() + 1)) return;
    char* out = std::copy(start.begin(), start.end(), buffer_.data() + used_);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte < 0x20 || byte == 0x7F) ? ' ' : c;
    }
    *out++ = '\n';
    used_ = static_cast<std::size_t>(out - buffer_.data());
}

bool RunRecorder::makeRoom(std::size_t bytes) {
    if (file_ != nullptr && buffer_.size() - used_ < bytes) writeBuffer();
    return file_ != nullptr;
}

void RunRecorder::writeBuffer() {
    if (file_ == nullptr || used_ == 0) return;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_) {
        stop("cannot write the recording");
        return;
    }
    used_ = 0;
}

// A write failed: the recording ends where it is, with the reason kept.
void RunRecorder::stop(const char* what) {
    if (error_.empty()) error_ = failure(what);
    std::fclose(file_);
    file_ = nullptr;
    used_ = 0;
    runFrames_ = 0;
}

// "`what` PATH: the system's reason", from errno.
std::string RunRecorder::failure(const char* what) const {
    return std::string(what) + " " + path_ + ": " + std::strerror(errno);
}
