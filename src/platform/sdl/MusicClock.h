#pragma once
// How much of the music playing has been heard: the clock the game's frames
// follow while music plays, so that the Timeline steps on the beat.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform::sdl {

/// The mixer's thread tells it, after every buffer it mixes, how many sample
/// frames that buffer held and whether music was in it; the game's thread
/// asks how far into the music the listener is now.
///
/// Bounds. A sound server may queue much more than a buffer (PulseAudio has
/// a quarter of a second mixed at once when a stream starts, then asks for
/// a buffer whenever one has been played), so when a buffer is mixed says
/// little about when it is heard. But each buffer gives a bound: what was
/// mixed before it cannot have been heard before the moment it was mixed.
///
/// The line. The latest bound is the clock's estimate of when the device's
/// first sample was heard; every later sample follows at the device's rate,
/// plus the output latency, which SDL does not report (`setLatencyBuffers`).
///
/// The device's pace. A device whose clock runs a little fast asks for
/// buffers a little sooner each time, and the bounds slip back. The bounds
/// are gathered in half-second windows, and the slope of the second latest
/// bound of each window (one buffer mixed late is no pace) over the last 16
/// seconds is the device's pace against the steady clock. The line is
/// carried along that slope.
///
/// Underruns. When the device runs dry the music is heard later, and the
/// line must move up by as much, in one step:
/// - When the mixer was late, a bound lands above the line and lifts it.
/// - When only the sound server ran dry, no bound reaches the line: a server
///   with a queue of its own (PulseAudio keeps some 30 ms) asks for each
///   buffer well before it needs it. Its bounds all rise by about the
///   underrun, though. The windows' second latest bounds normally keep a
///   steady height under the line; when those of the two newest windows
///   both stand more than 3 ms above it, the line is lifted by the lesser
///   rise. Just after a bound lifted the line (the mixer late as well), one
///   window is enough.
/// A step leaves the pace and the windows' usual height under the line as
/// they were; a burst of buffers mixed at once moves nothing.
///
/// The music is a stretch of the device's stream: from where its last run
/// began (started, or going on after a pause or a move) it is heard at the
/// device's pace. The position is given only while it can be trusted: music
/// started (with `start` called) and playing, buffers still coming, and the
/// position advancing with the steady clock (checked every second or so).
/// Otherwise there is none, and the game keeps time on the steady clock.
///
/// Told times. Some devices say when each buffer will be heard (a browser's
/// audio context gives the playback time of each buffer it asks for, on the
/// audio output's clock). Such a time is never early, and late by however
/// long the page took to ask: a few milliseconds, or a whole stall of the
/// page for the buffers asked for at once after one. A buffer such a device
/// could not play in time is dropped, not queued, so after a stall the
/// music goes on at its place in time, not from where it stopped. With told
/// times the line is the earliest that any buffer of the last second makes
/// it, not a bound.
class MusicClock {
public:
    using Clock = std::chrono::steady_clock;

    /// `rate`: the device's sample frames a second.
    explicit MusicClock(int rate = 44100) { setRate(rate); }
    /// Before the mixer's thread uses it: the device's sample frames a second.
    void setRate(int rate) { rate_ = rate > 0 ? rate : 44100; }
    /// Before the mixer's thread uses it: the output latency, in buffers,
    /// from the moment a buffer may first be heard (the latest of the bounds)
    /// to when it is. SDL does not report it. A device that plays one buffer
    /// while the next is mixed (the default) is a buffer behind; a sound
    /// server that takes each buffer as it is mixed, less.
    void setLatencyBuffers(double buffers) { latencyBuffers_ = buffers > 0 ? buffers : 0; }

    /// Game's thread, before the music is started (or once it is stopped):
    /// what was counted no longer holds, and the next buffer that holds
    /// music starts the count at 0.
    void start();

    /// Mixer's thread, after mixing a buffer of `frames` sample frames at
    /// `now`; `musicPlaying`: whether the music was mixed into it (playing
    /// and not paused); `heardAt`: when the device says the buffer begins to
    /// be heard, where it says so (output latency included).
    void mixed(int frames, bool musicPlaying, Clock::time_point now,
               std::optional<Clock::time_point> heardAt = std::nullopt);

    /// Game's thread, while the music is paused: the music was moved to
    /// `seconds` since `start`, from where it goes on (the mixer takes it
    /// in at its next buffer).
    void moveTo(double seconds);

    /// Game's thread, while the music is paused: where the music mixed so
    /// far ends, in seconds from its start, loops unwrapped (counted from
    /// `start`, or from the position of the last move taken in).
    double mixedMusicSeconds() const {
        return static_cast<double>(sharedMusicFrames_.load(std::memory_order_acquire)) / rate_;
    }

    /// Game's thread: seconds of the music heard by `now` since `start` (it
    /// may be below 0 just after the start, before the first buffer is
    /// heard); none when it cannot be trusted.
    std::optional<double> heardSeconds(Clock::time_point now);

private:
    /// What the mixer last told, read and written whole (a sequence lock:
    /// the mixer's thread is the only writer and never waits).
    struct Snapshot {
        std::uint32_t startsSeen = 0;
        std::int64_t firstHeard = 0;      ///< the line at mixedAt (steady ns)
        double slope = 0;                 ///< ns the line moves per ns after mixedAt
        std::uint64_t mixedFrames = 0;    ///< the device's frames mixed so far
        std::uint64_t runStart = 0;       ///< the device's frame where the music's last run began
        std::uint64_t runMusic = 0;       ///< the music's frame there
        std::int64_t mixedAt = 0;         ///< steady ns of the last buffer
        std::int32_t bufferFrames = 0;
        bool playing = false;             ///< music in the last buffer
        bool told = false;                ///< the line comes from told times
        std::int64_t steps = 0;           ///< ns the line moved up by underruns so far
    };
    bool read(Snapshot& snapshot) const;

    int rate_ = 44100;
    double latencyBuffers_ = 1;
    std::atomic<std::uint32_t> startsAsked_{0};
    /// A move asked for: the music frames to count from, plus one (0: none).
    std::atomic<std::uint64_t> moveAsked_{0};
    /// The mixer's thread: takes in the bound of a buffer mixed at `now`
    /// (steady ns) and moves the line of the device's first sample heard.
    void takeBound(std::int64_t now, std::int64_t bound);
    /// The mixer's thread: judges the device's pace afresh from `now` on.
    void restartPace(std::int64_t now);
    /// The mixer's thread: the line just moved up by `step` (an underrun),
    /// which the newest `windowsAfter` windows stored already show. The
    /// older ones are moved with it, as if the step had always been there:
    /// the windows' height under the line and their pace go on across it.
    /// The window being gathered, which may hold bounds from both sides, is
    /// left out.
    void stepped(std::int64_t step, int windowsAfter);
    /// The mixer's thread: how far the second latest bound of the window
    /// `age` windows before the newest stands above the line (below:
    /// negative).
    std::int64_t heightOfAge(int age) const;
    /// The mixer's thread: takes in that the device's sample 0 is heard at
    /// `firstHeard` (steady ns), as a buffer's time told at `now` makes it.
    void takeTold(std::int64_t now, std::int64_t firstHeard);

    // The mixer's thread alone writes these.
    std::uint32_t startsSeen_ = 0;
    std::uint64_t mixedFrames_ = 0;
    /// The line: the device's sample 0 heard no earlier than `firstHeard_`
    /// as judged at `lineAt_`, slipping by `slope_` ns for every ns after.
    std::int64_t firstHeard_ = 0;
    std::int64_t lineAt_ = 0;
    double slope_ = 0;
    /// A half second of bounds: when its latest bound came (steady ns), that
    /// bound, and the second latest.
    struct WindowBound {
        std::int64_t at = 0;
        std::int64_t bound = 0;
        std::int64_t second = 0;
    };
    static constexpr int kWindows = 32;
    std::array<WindowBound, kWindows> windows_{};
    int windowCount_ = 0;
    int windowNext_ = 0;
    /// The window stored `age` windows before the newest (0).
    const WindowBound& windowOfAge(int age) const {
        return windows_[static_cast<std::size_t>((windowNext_ - 1 - age + kWindows) % kWindows)];
    }
    WindowBound& windowOfAge(int age) { return const_cast<WindowBound&>(std::as_const(*this).windowOfAge(age)); }
    WindowBound window_{};
    std::int64_t windowStart_ = 0;
    /// When the first window may begin: a second after the device's first
    /// buffer (or its last told time), once a server's queue has filled.
    std::int64_t windowsFrom_ = 0;
    bool inWindow_ = false;
    /// The last bound that lifted the line.
    WindowBound lift_{};
    /// Whether a bound lifted the line by a step since the window being
    /// gathered began.
    bool liftedInWindow_ = false;
    /// How far underruns have moved the line up in all (ns).
    std::int64_t steps_ = 0;
    /// Whether the pace was judged since the start.
    bool paceKnown_ = false;
    /// The median height of the windows' second latest bounds above the
    /// line, once there are enough of them (a sound server's queue keeps it
    /// steady).
    std::int64_t height_ = 0;
    bool heightKnown_ = false;
    /// The device's told times over the last second: when each was told,
    /// and when it makes the device's sample 0 heard (both steady ns).
    struct ToldTime {
        std::int64_t at = 0;
        std::int64_t firstHeard = 0;
    };
    static constexpr int kTold = 64;
    std::array<ToldTime, kTold> told_{};
    int toldNext_ = 0;
    bool lineTold_ = false;
    bool anyMixed_ = false;
    bool inRun_ = false;
    std::uint64_t runStart_ = 0;
    std::uint64_t runMusic_ = 0;
    std::uint64_t musicFrames_ = 0;
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint32_t> sharedStartsSeen_{0};
    std::atomic<std::int64_t> sharedFirstHeard_{0};
    std::atomic<double> sharedSlope_{0};
    std::atomic<std::uint64_t> sharedMixedFrames_{0};
    std::atomic<std::uint64_t> sharedRunStart_{0};
    std::atomic<std::uint64_t> sharedRunMusic_{0};
    std::atomic<std::int64_t> sharedMixedAt_{0};
    std::atomic<std::int32_t> sharedBufferFrames_{0};
    std::atomic<bool> sharedPlaying_{false};
    std::atomic<bool> sharedTold_{false};
    std::atomic<std::int64_t> sharedSteps_{0};
    std::atomic<std::uint64_t> sharedMusicFrames_{0};
    // The game's thread alone: the last check that the position keeps pace
    // with the steady clock.
    bool checked_ = false;
    bool trusted_ = true;
    Clock::time_point checkedAt_{};
    double checkedSeconds_ = 0;
    double checkedSteps_ = 0;
};

}  // namespace platform::sdl
