#pragma once
// Touches on the game's picture turned into presses of the five game keys,
// so that a phone or a touch screen plays the game the rules already know:
//
// - a drag left or right: the piece follows the finger, one press of Left
//   or Right for each cell's width the finger travels;
// - a tap (short, nearly still): TurnLeft, as Z; a two-finger tap:
//   TurnRight, as X;
// - a flick down (a quick downward stroke): one press of Drop;
// - a tap that starts on a touch target (a button the shell drew) chooses
//   that target instead, and touches that start on one press no game key.
//
// Every press lasts one frame and is followed by a frame with nothing
// pressed, so a held key's repeat never starts by accident; presses made
// faster than that wait in order. The recogniser knows nothing of SDL: it
// is told about touches in the game's pixels and milliseconds, and asked
// once a frame for the keys of that frame.

#include <array>
#include <cstdint>

#include "platform/GameKeys.h"

namespace platform {

/// A rectangle of the game's screen that a tap chooses something on.
struct TouchTarget {
    int x1 = 0;  ///< left edge, game pixels
    int y1 = 0;  ///< top edge
    int x2 = 0;  ///< right edge, excluded
    int y2 = 0;  ///< bottom edge, excluded
    /// The shell's number for it, from 1 (0 is no target).
    std::uint8_t id = 0;

    /// Whether the point (x, y) in game pixels lies inside.
    constexpr bool contains(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

/// How touches are read; the defaults are the game's.
struct TouchRules {
    /// A cell of the field as drawn, in game pixels (its pictures, such as
    /// Data/blockfield.png, are 25 x 25): the unit of every distance below
    /// unless the picture is shown too small for a finger (setCellSize).
    float cellPixels = 25;
    /// Longest touch that is a tap, in milliseconds.
    std::uint32_t tapMilliseconds = 250;
    /// How far a tap may move, in cells.
    float tapSlackCells = 0.5f;
    /// A flick down: at least this many cells downwards...
    float flickCells = 1.5f;
    /// ...within this many milliseconds.
    std::uint32_t flickMilliseconds = 150;
};

/// The touch gesture recogniser. It never allocates.
class TouchGestures {
public:
    /// Most touch targets at once.
    static constexpr int kMaxTargets = 12;
    /// Most steps sideways waiting at once: a field's width.
    static constexpr int kMaxQueuedSteps = 16;

    TouchGestures() = default;
    explicit TouchGestures(const TouchRules& rules)
        : rules_(rules), cell_(rules.cellPixels), gestureCell_(rules.cellPixels) {}

    /// The targets a touch may start on from now on (copied; at most
    /// kMaxTargets are kept). None: every tap is TurnLeft.
    void setTargets(const TouchTarget* targets, int count);
    /// A step's length, in game pixels: TouchRules::cellPixels, or more
    /// where the picture is shown so small that a finger needs more room.
    /// Taken by touches that start from now on.
    void setCellSize(float gamePixels);

    /// A finger touched the screen at (x, y), in game pixels, at `ms`
    /// milliseconds of any steadily counting clock.
    void down(std::int64_t finger, float x, float y, std::uint32_t ms);
    /// A finger moved.
    void move(std::int64_t finger, float x, float y, std::uint32_t ms);
    /// A finger was lifted. Returns the id of the target this touch tapped,
    /// 0 when it tapped none.
    std::uint8_t up(std::int64_t finger, float x, float y, std::uint32_t ms);
    /// The system took a finger away (a call, a notification): the gesture
    /// it belongs to presses nothing more, and presses still waiting are
    /// dropped.
    void cancel(std::int64_t finger);
    /// The picture moved under the fingers (the window was resized, the
    /// device turned): each finger's next position counts as where it
    /// started, so the jump is no drag.
    void pictureMoved();
    /// Drops every press still waiting (a screen of the shell was left).
    void forget();

    /// The game keys touch holds in the next frame: one waiting press, or
    /// none in the frame after a press.
    GameKeys nextFrame();
    /// Whether a press waits.
    bool waiting() const { return count_ > 0; }

private:
    // Fingers followed at once; more count, but are not followed.
    static constexpr int kTrackedFingers = 5;
    static constexpr int kSamples = 32;
    static constexpr int kQueueCapacity = 24;

    /// A position of a finger at a time.
    struct Sample {
        float y = 0;
        std::uint32_t ms = 0;
    };
    /// One finger on the screen.
    struct Finger {
        std::int64_t id = 0;
        bool active = false;
        bool reanchor = false;      ///< its next position is its new start
        float startX = 0;
        float startY = 0;
        float anchorX = 0;          ///< where the next sideways step counts from
        std::array<Sample, kSamples> samples{};
        int sampleCount = 0;
        int newest = 0;
    };

    Finger* find(std::int64_t finger);
    void track(Finger& finger, float x, float y, std::uint32_t ms);
    void startAt(Finger& finger, float x, float y, std::uint32_t ms);
    bool flicked(const Finger& finger, float y, std::uint32_t ms) const;
    void queueStep(GameKey key);
    void queue(GameKey key);
    void dropSteps();
    int activeFingers() const;

    TouchRules rules_;
    std::array<TouchTarget, kMaxTargets> targets_{};
    int targetCount_ = 0;
    float cell_ = TouchRules{}.cellPixels;
    float gestureCell_ = cell_;

    // The gesture: from a first finger down until the last is lifted.
    std::array<Finger, kTrackedFingers> fingers_{};
    int fingersInGesture_ = 0;
    std::uint32_t gestureStart_ = 0;
    std::uint8_t gestureTarget_ = 0;
    bool gestureMoved_ = false;
    bool spent_ = false;       ///< flicked: nothing more from this gesture
    bool cancelled_ = false;

    // Presses waiting, oldest first.
    std::array<GameKey, kQueueCapacity> queue_{};
    int first_ = 0;
    int count_ = 0;
    bool pressedLastFrame_ = false;
};

}  // namespace platform
