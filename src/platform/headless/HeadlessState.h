#pragma once
// The headless backend's state, shared by its source files only. Games and
// tests reach it through Kit.h and Headless.h.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/KeyBindings.h"
#include "platform/KeyPressQueue.h"
#include "platform/Random.h"
#include "platform/headless/Headless.h"
#include "platform/headless/PathPool.h"

namespace platform::headless::detail {

/// A loaded picture: only its size and where it came from are kept.
struct Image {
    int width = 0;                       ///< decoded width in pixels
    int height = 0;                      ///< decoded height in pixels
    const std::string* file = nullptr;   ///< the path as the game passed it
};

/// A sound file, kept from its first load until `reset`.
struct Sound {
    const std::string* file = nullptr;  ///< the path as the game passed it
    int volume = 255;                   ///< last volume set, 0..255
    bool playing = false;               ///< started and not stopped
    /// False from `deleteAllSounds` until the file is loaded again: the
    /// handle then does nothing.
    bool loaded = true;
};

/// What a file is remembered by: the path it resolved to (the asset root may
/// change) and the path as the game passed it (which the records report).
using FileKey = std::pair<std::string, std::string>;

/// Everything the backend knows. `reset` rebuilds all of it except `paths`,
/// which keeps its strings so that pointers handed out earlier stay valid.
struct State {
    /// How `reset` was last called.
    Options options;
    /// The seed `random` last started from: `options.seed`, then one more
    /// at each `reseedRandom`.
    std::uint64_t seed = options.seed;
    /// The game's random numbers, seeded from `seed`.
    Random random{seed};
    /// Keys held in the current frame.
    KeyboardState keys{};
    /// `requestClose` was called: the next `processMessages` closes.
    bool closeRequested = false;
    /// The window counts as closed; `processMessages` stays nonzero.
    bool closed = false;
    /// Frames started by `processMessages`.
    std::uint64_t frames = 0;

    /// Presses queued by the test and not taken yet.
    KeyPressQueue presses;
    /// Which script keys press the game keys.
    KeyBindings bindings = KeyBindings::defaults();
    /// Keys played instead of the script's; null for none.
    const GameKeys* fedKeys = nullptr;
    /// The shell's generator, drawn from instead of `random`; null for none.
    Random* generator = nullptr;
    /// What the shell last asked of the machine.
    ShellState shell;
    /// `flipScreen` calls.
    std::uint64_t flips = 0;

    /// Caption passed to `initKit`.
    std::string windowTitle;
    /// Current blending, as last set by `setBlendMode`.
    BlendMode blendMode = BlendMode::None;
    int blendParam = 0;

    /// Picture handle h is images[h - 1]; one entry per file.
    std::vector<Image> images;
    /// Sound handle h is sounds[h - 1]; one entry per file, which keeps its
    /// handle across `deleteAllSounds`.
    std::vector<Sound> sounds;
    /// Handles of the files loaded so far; failed loads are not kept.
    std::map<FileKey, GraphicHandle> imageHandles;
    std::map<FileKey, SoundHandle> soundHandles;

    /// Every path loaded since the process started.
    PathPool paths;
    /// Calls recorded since the last `clearRecording`.
    Recording recording;
    /// Texts of cleared draw calls, kept with their buffers so that the next
    /// frame's texts reuse them: recording a long text allocates only until
    /// the frames' texts have been seen once.
    std::vector<std::string> spareTexts;
};

/// The one state of the process.
inline State& state() {
    static State instance;
    return instance;
}

/// What every drawing call reads, copied out of `state()` whenever it
/// changes (`reset`, `loadImage`): a plain object that is ready before any
/// code runs, so the 200-odd draws of a frame reach it without the guard of
/// `state()`'s first-use construction.
struct DrawView {
    /// state().images.data() and size().
    const Image* images = nullptr;
    std::size_t imageCount = 0;
    /// state().options.record.
    bool record = Options{}.record;
};
inline constinit DrawView drawView{};

/// Copies the pictures and the recording switch of `s` into `drawView`.
inline void refreshDrawView(const State& s) {
    drawView.images = s.images.data();
    drawView.imageCount = s.images.size();
    drawView.record = s.options.record;
}

/// Whether `handle` is a loaded picture (handles count from 1).
inline bool isLoadedImage(GraphicHandle handle) {
    return static_cast<std::size_t>(handle) - 1 < drawView.imageCount;
}

/// The picture behind `handle`, or null when it is not a loaded one.
inline const Image* findImage(GraphicHandle handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > drawView.imageCount) return nullptr;
    return &drawView.images[static_cast<std::size_t>(handle) - 1];
}
/// The sound behind `handle`, or null when it is not a loaded one (also
/// after `deleteAllSounds`, until its file is loaded again).
Sound* findSound(SoundHandle handle);

/// Appends a drawing call when recording is on; returns the record to fill,
/// or null when recording is off.
DrawCall* recordDrawSlow(DrawCall::Kind kind);
inline DrawCall* recordDraw(DrawCall::Kind kind) { return drawView.record ? recordDrawSlow(kind) : nullptr; }
/// Appends a sound call when recording is on.
void recordSound(SoundCall::Kind kind, const std::string* file, int mode);

}  // namespace platform::headless::detail
