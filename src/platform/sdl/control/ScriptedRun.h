#pragma once
// The hooks the control library installs in the SDL backend, and what the
// run has asked of them (SdlControl.h).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/KeySource.h"
#include "platform/sdl/BackendHooks.h"

namespace platform::sdl {

/// The run's settings and the hooks that carry them out. As constructed it
/// asks for nothing: keyboard, clock seed, paced frames, no capture, no
/// report.
class ScriptedRun final : public BackendHooks {
public:
    /// Where the keys come from; null: the keyboard.
    KeySource* source = nullptr;
    /// The keys of the current frame, when `source` is set.
    KeyboardState frameKeys{};
    /// True once the source ran out; it then stays out.
    bool ended = false;
    /// The seed to start the generator with; none: the clock.
    std::optional<std::uint64_t> seed;
    /// False: frames are not paced.
    bool paced = true;
    /// Where the next flip saves its picture; empty: no capture asked for.
    std::string capturePath;
    /// Why the last capture failed; empty after a success.
    std::string captureError;
    /// Whether the first present is reported on standard error.
    bool reportFirstFrame = false;
    /// Presents made so far.
    std::uint64_t presents = 0;
    /// When the last present returned.
    std::chrono::steady_clock::time_point lastPresent{};
    /// The imitated vertical blank's period; zero: none.
    std::chrono::nanoseconds blankPeriod{0};
    /// A tick of the imitated vertical blank's grid.
    std::chrono::steady_clock::time_point blankOrigin{};

    /// Turns off vertical sync for an unpaced run.
    void beforeWindowOpens() override;
    /// Seeds the generator with `seed`, when fixed, and tells the pacer of
    /// the imitated vertical blank.
    void started() override;
    /// Whether `source` is set.
    bool feedsKeys() const override { return source != nullptr; }
    /// Moves on to the source's next frame; false (keys all up) once it has
    /// none left.
    bool nextFrame() override;
    /// The game keys among `frameKeys`, under the backend's key bindings.
    GameKeys keys() const override;
    /// Carries out a capture asked for.
    void beforePresent(SDL_Renderer* renderer) override;
    /// Waits for the imitated vertical blank, counts the present and notes
    /// its time, and reports the first present, when asked to.
    void afterPresent() override;
};

/// The run's one hook object, installed in the backend by the first call.
ScriptedRun& scriptedRun();

}  // namespace platform::sdl
