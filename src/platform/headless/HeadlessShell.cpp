// The shell's functions of the headless backend (ShellKit.h): no keyboard,
// window or sound, so what the shell asks is kept for the tests to read
// (Headless.h), and presses come from the tests alone.

#include <algorithm>

#include "platform/ShellKit.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

using headless::detail::state;

bool takeKeyPress(KeyPress& press) { return state().presses.take(press); }

void forgetKeyPresses() { state().presses.clear(); }

void gameRunning(bool running) { state().shell.gameRunning = running; }

bool touchScreen() { return state().shell.touchScreen; }

void setTouchTargets(const TouchTarget* targets, int count) {
    auto& shell = state().shell;
    shell.touchTargetCount = std::clamp(count, 0, TouchGestures::kMaxTargets);
    std::copy_n(targets, shell.touchTargetCount, shell.touchTargets.begin());
}

// Keys are held only within a frame of the script: none between frames.
bool gameKeysHeld() { return false; }

// The frames are the key script's: looking at the events moves it no frame on.
bool pollEvents() {
    const auto& s = state();
    return !s.closed && !s.closeRequested;
}

bool waitForEvent() { return pollEvents(); }

bool windowActive() { return state().shell.windowActive; }

void setWaitWhileInactive(bool wait) { state().shell.waitWhileInactive = wait; }

void restartFramePacing() { ++state().shell.pacingRestarts; }

void showScreen() { ++state().flips; }

void holdSounds(bool hold) { state().shell.soundsHeld = hold; }

void setMix(int musicPercent, int effectsPercent, bool musicMuted) {
    auto& shell = state().shell;
    shell.musicPercent = musicPercent;
    shell.effectsPercent = effectsPercent;
    shell.musicMuted = musicMuted;
}

void followMusic(const char* path) { state().shell.music = path != nullptr ? path : ""; }

void useKeyBindings(const KeyBindings& bindings) { state().bindings = bindings; }

void feedGameKeys(const GameKeys* keys) { state().fedKeys = keys; }

void useRandomGenerator(Random* generator) { state().generator = generator; }

std::uint64_t randomSeed() { return state().seed; }

void reseedRandom() {
    auto& s = state();
    s.seed += 1;
    s.random.reseed(s.seed);
}

void setPresenting(bool presenting) { state().shell.presenting = presenting; }

void setFullscreen(bool fullscreen) { state().shell.fullscreen = fullscreen; }

bool fullscreen() { return state().shell.fullscreen; }

std::string playerFolder() { return state().shell.playerFolder; }

void playerFolderChanged() { ++state().shell.playerFolderChanges; }

bool canQuit() { return state().shell.canQuit; }

}  // namespace platform
