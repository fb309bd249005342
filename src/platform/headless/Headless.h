#pragma once
// Control of the headless backend: no window and no audio device, keys from a
// script, a seeded generator, and (when asked) a record of every draw, sound
// and random call. Tests and the replay tool drive the game through this.
//
// Files are loaded as Kit.h says: once each, the same handle on every load.
// "The same file" here means the same resolved path spelled the same way by
// the game, so that every handle reports the path exactly as it was passed
// (a relative and an absolute path to one file are two entries).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/KeySource.h"
#include "platform/Kit.h"
#include "platform/ScanCodes.h"
#include "platform/ShellKit.h"

namespace platform::headless {

/// How the backend starts after `reset`.
struct Options {
    /// Seed of the random generator (of the first run: `reseedRandom` takes
    /// the next one).
    std::uint64_t seed = 1;
    /// Frame keys: `processMessages` asks it for the next frame and reports
    /// the window closed once it has none left. Null: `processMessages`
    /// never reports a close and the keys stay as `setKeys` left them.
    KeySource* keys = nullptr;
    /// Record draw, sound and random calls (off for benchmarks).
    bool record = true;
};

/// One drawing call, as the game made it.
struct DrawCall {
    /// Which kit function made the call.
    enum class Kind { Image, Stretched, Text, Blend };
    Kind kind = Kind::Image;             ///< the function
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  ///< position; corners for Stretched
    const std::string* file = nullptr;   ///< picture's path; null for an invalid handle
    Colour colour = 0;                   ///< Text only
    std::string text;                    ///< Text only, UTF-8
    int mode = 0, param = 0;             ///< Blend only: the BlendMode's number and the opacity
};

/// One sound call, as the game made it.
struct SoundCall {
    /// Which kit function made the call.
    enum class Kind { Play, Stop, DeleteAll };
    Kind kind = Kind::Play;             ///< the function
    const std::string* file = nullptr;  ///< sound's path; null for an invalid handle
    int mode = 0;                       ///< Play only: 1 once, 3 looped
};

/// One `randomInt` call.
struct RandomCall {
    int max = 0;     ///< the argument
    int result = 0;  ///< the number drawn
};

/// Everything recorded since the last `clearRecording`.
struct Recording {
    std::vector<DrawCall> draws;      ///< in the order they were made
    std::vector<SoundCall> sounds;    ///< in the order they were made
    std::vector<RandomCall> randoms;  ///< in the order they were made
};

/// What the shell around the game has asked of the machine (ShellKit.h),
/// kept as told; it changes nothing else here.
struct ShellState {
    /// `holdSounds`.
    bool soundsHeld = false;
    /// `setPresenting`.
    bool presenting = true;
    /// `setMix`, as passed.
    int musicPercent = 100;
    int effectsPercent = 100;
    bool musicMuted = false;
    /// `followMusic`, as passed: the music the frames follow ("" for none).
    std::string music;
    /// `setFullscreen`; `fullscreen` reports it.
    bool fullscreen = false;
    /// `setWaitWhileInactive`.
    bool waitWhileInactive = true;
    /// `restartFramePacing` calls.
    int pacingRestarts = 0;
    /// `playerFolderChanged` calls.
    int playerFolderChanges = 0;
    /// What `windowActive` reports (`setWindowActive`).
    bool windowActive = true;
    /// What `playerFolder` reports (`setPlayerFolder`): none at first.
    std::string playerFolder;
    /// What `canQuit` reports (`setCanQuit`): true, as on the desktop.
    bool canQuit = true;
    /// `gameRunning`, as last told.
    bool gameRunning = false;
    /// What `touchScreen` reports (`setTouchScreen`).
    bool touchScreen = false;
    /// `setTouchTargets`, as passed (the first `touchTargetCount`).
    std::array<TouchTarget, TouchGestures::kMaxTargets> touchTargets{};
    int touchTargetCount = 0;
};

/// Forgets every handle, loaded file, key, press and recording, and what the
/// shell asked (ShellState, key bindings, fed keys, generator), and starts
/// again with `options`.
void reset(const Options& options = Options{});

/// Holds exactly the given keys down (scan codes; codes outside 0..255 are
/// ignored) until changed.
void setKeys(std::initializer_list<int> codes);
/// Holds exactly the keys set in `keys` down until changed.
void setKeys(const KeyboardState& keys);

/// Makes the next `processMessages` report the window closed (and
/// `pollEvents` and `waitForEvent` from now on).
void requestClose();

/// Queues a key or button press for `takeKeyPress`, after those queued
/// before (at most 32 wait: the oldest is dropped).
void pressKey(const KeyPress& press);
/// What `windowActive` reports from now on (true after `reset`).
void setWindowActive(bool active);
/// What `touchScreen` reports from now on (false after `reset`).
void setTouchScreen(bool present);
/// What `playerFolder` reports from now on ("" after `reset`: none).
void setPlayerFolder(const std::string& folder);
/// What `canQuit` reports from now on (true after `reset`; false plays the
/// browser's part).
void setCanQuit(bool canQuit);
/// What the shell has asked so far.
const ShellState& shellState();

/// Number of `processMessages` calls that started a frame so far.
std::uint64_t frameCount();

/// Calls recorded since the last `clearRecording` (empty when recording is off).
const Recording& recording();
/// Empties the recording, keeping its storage.
void clearRecording();

/// The path a picture was loaded from, as the game passed it; null when the
/// handle is invalid.
const std::string* imageFile(GraphicHandle handle);
/// The path a sound was loaded from; null when the handle is invalid (also
/// after `deleteAllSounds`, until the file is loaded again).
const std::string* soundFile(SoundHandle handle);
/// Whether the sound is playing (started and not stopped, or looping).
bool isPlaying(SoundHandle handle);
/// Current blend mode, as last passed to `setBlendMode` (None after `reset`).
BlendMode blendMode();
/// The opacity last passed to `setBlendMode` (0 after `reset`).
int blendParam();
/// How many distinct picture files the backend holds since `reset`: loading
/// a file again adds none.
int loadedImageCount();
/// How many distinct sound files the backend holds since `reset`: loading a
/// file again adds none, and `deleteAllSounds` releases handles but keeps
/// their files, so it does not lower the count.
int loadedSoundCount();
/// Volume last set for the sound (255 after every load); -1 when the handle
/// is invalid.
int soundVolume(SoundHandle handle);

/// Caption passed to `initKit` ("" before any).
const std::string& windowTitle();
/// Number of `flipScreen` calls so far.
std::uint64_t flipCount();

}  // namespace platform::headless
