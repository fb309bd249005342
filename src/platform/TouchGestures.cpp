/*
 * Turns finger positions into a queue of game key presses, handed out by nextFrame. A gesture runs
 * from the first finger down until no tracked finger is left; down resets its shared flags, track
 * sets them as positions arrive, and up reads them to decide whether it was a tap. Steps and
 * flicks are queued while the finger moves, taps only when the last finger lifts. The queue is a
 * ring shared by successive gestures, so presses of one may still wait when the next begins.
 */
#include "platform/TouchGestures.h"

#include <algorithm>
#include <cmath>

namespace platform {

void TouchGestures::setTargets(const TouchTarget* targets, int count) {
    targetCount_ = std::clamp(count, 0, kMaxTargets);
    std::copy_n(targets, targetCount_, targets_.begin());
}

// Zero, negative and NaN sizes fail the test and leave the old size, so the step loops in track
// cannot run forever on a cell of 0.
void TouchGestures::setCellSize(float gamePixels) {
    if (gamePixels > 0) cell_ = gamePixels;
}

TouchGestures::Finger* TouchGestures::find(std::int64_t finger) {
    for (Finger& tracked : fingers_) {
        if (tracked.active && tracked.id == finger) return &tracked;
    }
    return nullptr;
}

int TouchGestures::activeFingers() const {
    return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.active; }));
}

void TouchGestures::down(std::int64_t finger, float x, float y, std::uint32_t ms) {
    // The same finger down again: its lift was lost; it starts afresh.
    if (Finger* again = find(finger)) again->active = false;
    // The cell size and the target are fixed here for the whole gesture: a later finger, or a
    // setCellSize halfway through, changes neither. Where targets overlap, the first in the list
    // wins.
    if (activeFingers() == 0) {
        fingersInGesture_ = 0;
        gestureStart_ = ms;
        gestureCell_ = cell_;
        gestureMoved_ = false;
        spent_ = false;
        cancelled_ = false;
        gestureTarget_ = 0;
        for (int i = 0; i < targetCount_; ++i) {
            if (targets_[static_cast<std::size_t>(i)].contains(x, y)) {
                gestureTarget_ = targets_[static_cast<std::size_t>(i)].id;
                break;
            }
        }
    }
    // Counted even when every slot is taken, so an extra finger still stops the gesture from
    // steering or passing as a one-finger tap.
    fingersInGesture_ += 1;
    const auto free = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.active; });
    if (free == fingers_.end()) return;
    free->id = finger;
    free->active = true;
    free->reanchor = false;
    startAt(*free, x, y, ms);
}

void TouchGestures::startAt(Finger& finger, float x, float y, std::uint32_t ms) {
    finger.startX = x;
    finger.startY = y;
    finger.anchorX = x;
    finger.samples[0] = Sample{y, ms};
    finger.sampleCount = 1;
    finger.newest = 0;
}

void TouchGestures::move(std::int64_t finger, float x, float y, std::uint32_t ms) {
    if (Finger* tracked = find(finger)) track(*tracked, x, y, ms);
}

void TouchGestures::track(Finger& finger, float x, float y, std::uint32_t ms) {
    if (finger.reanchor) {
        finger.reanchor = false;
        startAt(finger, x, y, ms);
        return;
    }
    // Measured straight from the start, not along the path, and never taken back within the
    // gesture: with the default rules, 12.5 pixels away ends the chance of a tap even if the
    // finger returns.
    if (std::hypot(x - finger.startX, y - finger.startY) >= rules_.tapSlackCells * gestureCell_) {
        gestureMoved_ = true;
    }
    // Only one finger, on no target, steers; a flick ends the steering.
    if (fingersInGesture_ == 1 && gestureTarget_ == 0 && !spent_ && !cancelled_) {
        // The anchor moves by whole cells, so the remainder counts towards the next step: with
        // 25-pixel cells, a drag from 100 to 160 queues two steps and leaves the anchor at 150.
        while (x - finger.anchorX >= gestureCell_) {
            queueStep(GameKey::Right);
            finger.anchorX += gestureCell_;
        }
        while (finger.anchorX - x >= gestureCell_) {
            queueStep(GameKey::Left);
            finger.anchorX -= gestureCell_;
        }
        // Tested after the steps, so that sideways drift in the same stroke is dropped with them;
        // turns already waiting stay ahead of the Drop.
        if (flicked(finger, y, ms)) {
            dropSteps();
            queue(GameKey::Drop);
            spent_ = true;
        }
    }
    finger.newest = (finger.newest + 1) % kSamples;
    finger.samples[static_cast<std::size_t>(finger.newest)] = Sample{y, ms};
    finger.sampleCount = std::min(finger.sampleCount + 1, kSamples);
}

bool TouchGestures::flicked(const Finger& finger, float y, std::uint32_t ms) const {
    const float distance = rules_.flickCells * gestureCell_;
    for (int i = 0; i < finger.sampleCount; ++i) {
        const Sample& sample = finger.samples[static_cast<std::size_t>(i)];
        if (ms - sample.ms <= rules_.flickMilliseconds && y - sample.y >= distance) return true;
    }
    return false;
}

std::uint8_t TouchGestures::up(std::int64_t finger, float x, float y, std::uint32_t ms) {
    Finger* tracked = find(finger);
    if (tracked == nullptr) return 0;
    // The lift position counts as a last move, so it can still queue a step or a flick, or rule
    // out a tap, before the finger is released.
    track(*tracked, x, y, ms);
    tracked->active = false;
    if (activeFingers() > 0) return 0;
    // The gesture is over: was it a tap?
    if (cancelled_ || spent_ || gestureMoved_ || ms - gestureStart_ >= rules_.tapMilliseconds) return 0;
    if (fingersInGesture_ == 1) {
        if (gestureTarget_ != 0) return gestureTarget_;
        queue(GameKey::TurnLeft);
    } else if (fingersInGesture_ == 2) {
        queue(GameKey::TurnRight);
    }
    return 0;
}

// The flag holds until a finger goes down with no other active, so fingers still on the screen
// press nothing more either.
void TouchGestures::cancel(std::int64_t finger) {
    if (Finger* tracked = find(finger)) tracked->active = false;
    cancelled_ = true;
    forget();
}

void TouchGestures::pictureMoved() {
    for (Finger& finger : fingers_) finger.reanchor = finger.active;
}

void TouchGestures::forget() {
    first_ = 0;
    count_ = 0;
}

void TouchGestures::queueStep(GameKey key) {
    // A step back takes back the step still waiting: the piece follows
    // where the finger is, not every way it went.
    const GameKey opposite = key == GameKey::Left ? GameKey::Right : GameKey::Left;
    // Only the newest press is compared: Left after a waiting Right removes it, but Left after
    // Right and TurnLeft is queued, which keeps the order around the turn.
    if (count_ > 0 && queue_[static_cast<std::size_t>((first_ + count_ - 1) % kQueueCapacity)] == opposite) {
        count_ -= 1;
        return;
    }
    int steps = 0;
    for (int i = 0; i < count_; ++i) {
        const GameKey waiting = queue_[static_cast<std::size_t>((first_ + i) % kQueueCapacity)];
        if (waiting == GameKey::Left || waiting == GameKey::Right) steps += 1;
    }
    // The limit of 16 steps leaves 8 of the 24 places for turns and drops. A step refused here is
    // lost, as track moves the anchor on regardless.
    if (steps < kMaxQueuedSteps) queue(key);
}

void TouchGestures::queue(GameKey key) {
    if (count_ == kQueueCapacity) return;
    queue_[static_cast<std::size_t>((first_ + count_) % kQueueCapacity)] = key;
    count_ += 1;
}

// Compacts the ring in place, which is sound because kept never passes i: Left, TurnLeft, Right
// becomes TurnLeft alone.
void TouchGestures::dropSteps() {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        const GameKey waiting = queue_[static_cast<std::size_t>((first_ + i) % kQueueCapacity)];
        if (waiting == GameKey::Left || waiting == GameKey::Right) continue;
        queue_[static_cast<std::size_t>((first_ + kept) % kQueueCapacity)] = waiting;
        kept += 1;
    }
    count_ = kept;
}

GameKeys TouchGestures::nextFrame() {
    GameKeys keys;
    // The empty frame is owed even if forget ran in between, as that leaves this flag alone. Three
    // waiting presses thus take frames 1, 3 and 5.
    if (pressedLastFrame_) {
        pressedLastFrame_ = false;
        return keys;
    }
    if (count_ == 0) return keys;
    keys.press(queue_[static_cast<std::size_t>(first_)]);
    first_ = (first_ + 1) % kQueueCapacity;
    count_ -= 1;
    pressedLastFrame_ = true;
    return keys;
}

}  // namespace platform
