#pragma once
// The measurement build's record of every frame the game ran, kept in memory
// (no allocation while the game plays) and written out once it ends.

#include <cstdint>
#include <cstdio>
#include <vector>

/// One frame of the live program, as it ended.
struct LoggedFrame {
    std::uint64_t frame = 0;         ///< frames of the live program run so far, from 1
    std::int64_t presentNs = 0;      ///< when its present returned (CLOCK_MONOTONIC, ns); 0: not presented
    std::int32_t timelineColumn = 0;  ///< the Timeline's column after the frame
    std::int32_t timelineCounter = 0;  ///< the Timeline's frame counter after the frame
    std::int32_t scene = 0;          ///< the scene the next frame runs (Scene's numbers)
    std::int64_t musicStartNs = 0;   ///< when the music's start was heard, by the game's music clock; 0: no reading
    std::int64_t drawnNs = 0;        ///< when its drawing was done, just before its present; 0: not presented
    std::int64_t wokenNs = 0;        ///< when the wait after it ended (the next frame's start)
};

/// Something the run did to the game: a stall, a pause, a resume.
struct LoggedEvent {
    const char* what = "";      ///< "stall", "pause", "resume"
    std::uint64_t frame = 0;    ///< the frame it followed
    std::int64_t startNs = 0;   ///< when it began (CLOCK_MONOTONIC, ns)
    std::int64_t endNs = 0;     ///< when it ended; equal to `startNs` for a key press
};

/// The frames and events of a run, with room reserved up front.
class FrameLog {
public:
    /// Room for `frames` frames and 64 events.
    explicit FrameLog(std::size_t frames);
    /// Adds a frame; past the room reserved it still adds, allocating.
    void add(const LoggedFrame& frame) { frames_.push_back(frame); }
    /// Adds an event.
    void add(const LoggedEvent& event) { events_.push_back(event); }
    /// Writes one line per event ("# what frame start end"), then one per
    /// frame ("frame presentNs column counter scene musicStartNs drawnNs
    /// wokenNs").
    void write(std::FILE* file) const;

private:
    std::vector<LoggedFrame> frames_;
    std::vector<LoggedEvent> events_;
};
