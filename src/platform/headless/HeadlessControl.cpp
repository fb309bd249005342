// The control side of the headless backend: what tests and the replay tool
// use to start it, feed it keys and read back what the game did.

#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessState.h"

namespace platform::headless {

using detail::state;

// Handles are numbered by position in the emptied lists, so a picture handle from before is
// invalid or names another file once pictures are loaded again. The key source in the options is
// kept as a pointer and must outlive its use.
void reset(const Options& options) {
    auto& s = state();
    s.options = options;
    // Kept beside the generator because reseedRandom counts on from it: seed 1 here gives 2 for
    // the next run.
    s.seed = options.seed;
    s.random.reseed(options.seed);
    s.keys.fill(0);
    s.closeRequested = false;
    s.closed = false;
    s.frames = 0;
    s.presses.clear();
    s.bindings = KeyBindings::defaults();
    s.fedKeys = nullptr;
    s.generator = nullptr;
    s.shell = ShellState{};
    s.flips = 0;
    s.windowTitle.clear();
    s.blendMode = BlendMode::None;
    s.blendParam = 0;
    s.images.clear();
    s.sounds.clear();
    s.imageHandles.clear();
    s.soundHandles.clear();
    s.recording.draws.clear();
    s.recording.sounds.clear();
    s.recording.randoms.clear();
    // Picture draws test the draw view instead of the options, so it is refreshed last, once the
    // options and the image list have their new values.
    detail::refreshDrawView(s);
}

void setKeys(std::initializer_list<int> codes) {
    auto& keys = state().keys;
    // Clearing first releases the keys not listed; an empty list releases them all.
    keys.fill(0);
    for (int code : codes) {
        if (code >= 0 && code < static_cast<int>(keys.size())) keys[static_cast<std::size_t>(code)] = 1;
    }
}

void setKeys(const KeyboardState& keys) { state().keys = keys; }

// pollEvents and waitForEvent report the close as soon as this is set, without waiting for a
// frame.
void requestClose() { state().closeRequested = true; }

void pressKey(const KeyPress& press) { state().presses.push(press); }

void setWindowActive(bool active) { state().shell.windowActive = active; }

void setTouchScreen(bool present) { state().shell.touchScreen = present; }

void setPlayerFolder(const std::string& folder) { state().shell.playerFolder = folder; }

void setCanQuit(bool canQuit) { state().shell.canQuit = canQuit; }

const ShellState& shellState() { return state().shell; }

std::uint64_t frameCount() { return state().frames; }

// This is the live record: later calls add to it and clearRecording empties it, so copy what must
// last.
const Recording& recording() { return state().recording; }

void clearRecording() {
    detail::State& s = state();
    auto& recording = s.recording;
    // Kept last text first, so that each text of the next frame takes the
    // buffer of the text in its place in this one, which it most likely fits.
    for (auto call = recording.draws.rbegin(); call != recording.draws.rend(); ++call) {
        if (call->kind == DrawCall::Kind::Text) s.spareTexts.push_back(std::move(call->text));
    }
    // Must follow the loop above, since clearing destroys the texts not yet moved out. The vectors
    // keep their capacity for the next frame.
    recording.draws.clear();
    recording.sounds.clear();
    recording.randoms.clear();
}

const std::string* imageFile(GraphicHandle handle) {
    const detail::Image* image = detail::findImage(handle);
    return image == nullptr ? nullptr : image->file;
}

const std::string* soundFile(SoundHandle handle) {
    const detail::Sound* sound = detail::findSound(handle);
    return sound == nullptr ? nullptr : sound->file;
}

bool isPlaying(SoundHandle handle) {
    const detail::Sound* sound = detail::findSound(handle);
    return sound != nullptr && sound->playing;
}

BlendMode blendMode() { return state().blendMode; }

int blendParam() { return state().blendParam; }

// Counts list entries: a load that fails adds none, and neither does a path already known.
int loadedImageCount() { return static_cast<int>(state().images.size()); }

int loadedSoundCount() { return static_cast<int>(state().sounds.size()); }

// The -1 keeps an invalid handle apart from a sound whose volume is 0.
int soundVolume(SoundHandle handle) {
    const detail::Sound* sound = detail::findSound(handle);
    return sound == nullptr ? -1 : sound->volume;
}

const std::string& windowTitle() { return state().windowTitle; }

std::uint64_t flipCount() { return state().flips; }

}  // namespace platform::headless
