/*
 * Keeps a run's frames and events in two vectors and prints them as text, events first, told apart
 * by their leading #.
 */
#include "FrameLog.h"

FrameLog::FrameLog(std::size_t frames) {
    frames_.reserve(frames);
    events_.reserve(64);
}

void FrameLog::write(std::FILE* file) const {
    for (const LoggedEvent& event : events_) {
        // The casts give %llu and %lld the exact types they expect, since the fixed-width types
        // differ between platforms.
        std::fprintf(file, "# %s %llu %lld %lld\n", event.what, static_cast<unsigned long long>(event.frame),
                     static_cast<long long>(event.startNs), static_cast<long long>(event.endNs));
    }
    for (const LoggedFrame& frame : frames_) {
        std::fprintf(file, "%llu %lld %d %d %d %lld %lld %lld\n", static_cast<unsigned long long>(frame.frame),
                     static_cast<long long>(frame.presentNs), frame.timelineColumn, frame.timelineCounter, frame.scene,
                     static_cast<long long>(frame.musicStartNs), static_cast<long long>(frame.drawnNs),
                     static_cast<long long>(frame.wokenNs));
    }
}
