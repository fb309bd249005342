#pragma once
// When the next frame may start, so that the game runs 60 frames a second
// whatever the display does, and on the music's beat while music plays.

#include <chrono>
#include <cstdint>
#include <optional>

#include "core/Beat.h"

namespace platform::sdl {

/// Decides when each frame starts and whether it is shown. A program that
/// sleeps between frames asks `wakeTime` once a frame is over; one that the
/// system calls back at every display refresh (the browser) asks `frameDue`
/// on each call instead. Both are given how far the music has been heard, in
/// frames (60 a second), or none when that is not known.
///
/// Without music the frames are spaced evenly on the steady clock. After a
/// stall the schedule starts afresh instead of rushing frames to make up
/// for it, and no frame sleeps when the display's vertical blank already
/// made it wait long enough.
///
/// With music (from `startMusic`, whenever its position is known), frame n
/// of the music is to be on screen when the music's frame n is heard:
/// - Each reading gives the moment the music's frame 0 was heard. The pacer
///   follows that moment slowly, at most `kLargestCorrection` a frame, so
///   that one reading off by a buffer does not shift the frames; a jump of
///   more than `kMusicJump` (the music going on after a pause) is taken at
///   once.
/// - A frame starts early by the time its drawing takes, learnt in
///   `presented`. While presents are seen to wait for the vertical blank
///   (`setDisplayRefresh`), a frame is aimed at the refresh nearest its
///   time and drawn `kBlankMargin` before it.
/// - A frame that could not be on screen until more than half a frame after
///   its time runs at once and is not shown (`showsNext` false), at most
///   `kCatchUpBurst` in a row. So after a stall the game runs the frames it
///   missed, in order, instead of losing the time; with a vertical blank a
///   little slower than 60 Hz it now and then runs two frames in one
///   refresh.
/// - More than `kLongestCatchUp` frames behind, or half a beat ahead (after
///   frames ran unseen while the music played), it skips whole beats of the
///   music and catches up the rest, so that the Timeline's steps stay on a
///   beat.
class FramePacer {
public:
    /// The clock frames are paced on: steady, never set back.
    using Clock = std::chrono::steady_clock;

    /// Frames of the music in a beat.
    static constexpr std::int64_t kFramesPerBeat = ::kFramesPerBeat;
    /// Frames run unseen in a row at most, before one is shown.
    static constexpr int kCatchUpBurst = 10;
    /// How far the frames may be behind the music and still be caught up
    /// frame by frame.
    static constexpr double kLongestCatchUp = 60;
    /// The most the music's time is moved a frame to follow its readings.
    static constexpr std::chrono::microseconds kLargestCorrection{2000};
    /// A reading further than this from the music's time is a jump, taken
    /// at once.
    static constexpr std::chrono::milliseconds kMusicJump{60};
    /// How long before its refresh a frame is to be drawn: the present
    /// copies the picture before it waits, so a frame drawn only just in time
    /// would miss the refresh.
    static constexpr std::chrono::microseconds kBlankMargin{5000};
    /// Presents are believed to wait for the vertical blank once this many
    /// of the last `kWaitsJudged` waited a quarter of a refresh or longer
    /// (one slow present now and then is no sign of a blank).
    static constexpr int kLongWaitsToTrust = 8;
    static constexpr int kWaitsJudged = 10;
    /// Presents are no longer believed to wait for the vertical blank once
    /// this many in a row (ten seconds of frames) returned early: well before
    /// the refresh they were aimed at or, with none aimed at, less than a
    /// quarter of a refresh after they began.
    static constexpr int kShortWaitsToDoubt = 600;

    /// `period`: time between frame starts; `tolerance`: how early a frame
    /// may start without sleeping (absorbs a display's own ~60 Hz pacing).
    explicit FramePacer(Clock::duration period, Clock::duration tolerance);
    /// The time between frame starts.
    Clock::duration period() const { return period_; }

    /// Called once a frame is over, at `now`; returns the time to sleep
    /// until before the next frame starts (`now` when it may start at once).
    Clock::time_point wakeTime(Clock::time_point now, std::optional<double> musicFrames = std::nullopt);

    /// Called at `now` by a caller that cannot sleep: true when a frame is
    /// due and should run now (the schedule then moves on a period), false
    /// when it is not yet time. On a display refreshing faster than 60 Hz
    /// some calls run no frame; frames never run faster than the period,
    /// except unseen frames that catch up with the music. Of the frames run
    /// in one callback, the last is always shown: a frame runs unseen only
    /// when the next one is due at once.
    bool frameDue(Clock::time_point now, std::optional<double> musicFrames = std::nullopt);

    /// Whether the frame about to start (after `wakeTime`, or the one
    /// `frameDue` let start) is to be shown; false for a frame that catches
    /// up with the music.
    bool showsNext() const { return showsNext_; }

    /// A shown frame's drawing is done at `now` and its present begins.
    void presenting(Clock::time_point now) { presentBegan_ = now; }
    /// The present begun returned at `now`: how long drawing takes, and
    /// whether presents wait for the vertical blank, are learnt from it.
    void presented(Clock::time_point now);

    /// The display refreshes every `refresh` (zero: unknown) and presents
    /// are said to wait for its vertical blank (believed once seen, see
    /// `presented`).
    void setDisplayRefresh(Clock::duration refresh) {
        refresh_ = refresh;
        presentsWait_ = false;
        lastBlank_.reset();
        longWaits_ = 0;
        shortWaitsInARow_ = 0;
    }

    /// The frame running now is the first of the music just started.
    void startMusic();

    /// A frame ran without being paced (fast-forward): it counts in the music.
    void countUnpacedFrame() {
        if (musicFrame_ >= 0) ++musicFrame_;
    }

    /// Forgets the schedule: the next frame after this starts at once, shown,
    /// and the one after it a period later (used around a pause). The
    /// music's count of frames is kept.
    void restart() {
        running_ = false;
        startedAt_.reset();
        showsNext_ = true;
        unshownInARow_ = 0;
    }

private:
    /// When the next frame is to start and whether it is shown.
    struct Plan {
        Clock::time_point start;
        bool shown = true;
        bool fresh = false;              ///< the schedule starts afresh at it
        std::int64_t skippedFrames = 0;  ///< music frames skipped (whole beats)
        Clock::time_point scheduled;     ///< where the schedule goes on from
        /// The refresh its present is aimed at (presents believed to wait).
        std::optional<Clock::time_point> aimedAt;
    };
    /// `blank`: the vertical blank a present waits for (zero: none).
    Plan plan(Clock::time_point now, std::optional<double> musicFrames, Clock::duration blank);
    Plan followMusic(Clock::time_point now, double musicFrames, Clock::duration blank);
    void commit(const Plan& plan, Clock::time_point now);

    Clock::duration period_;
    Clock::duration tolerance_;
    Clock::duration refresh_{0};
    /// Whether presents are believed to wait for the vertical blank.
    bool presentsWait_ = false;
    int shortWaitsInARow_ = 0;
    /// The last `kWaitsJudged` presents, newest in bit 0: 1 for a long wait.
    std::uint32_t longWaits_ = 0;
    /// When the present under way began.
    std::optional<Clock::time_point> presentBegan_;
    /// When the last present that waited for the vertical blank returned,
    /// which is the time of a refresh.
    std::optional<Clock::time_point> lastBlank_;
    /// The refresh the frame running now is aimed at, if any.
    std::optional<Clock::time_point> aimedAt_;
    bool running_ = false;
    /// The start the schedule gave the last frame (its own time, not when it
    /// actually started).
    Clock::time_point lastStart_{};
    /// When the frame running now started, if `wakeTime` knows it.
    std::optional<Clock::time_point> startedAt_;
    /// How long a shown frame's drawing takes, smoothed.
    Clock::duration drawingTime_{0};
    /// When the music's frame 0 was heard, smoothed; none before a reading.
    std::optional<Clock::time_point> musicZero_;
    /// The last frame's number in the music (0 for the frame that started
    /// it); below 0 before any music.
    std::int64_t musicFrame_ = -1;
    int unshownInARow_ = 0;
    bool showsNext_ = true;
};

}  // namespace platform::sdl
