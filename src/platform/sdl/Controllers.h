#pragma once
// Game controllers as a second keyboard: the d-pad, the left stick and the
// face buttons press the game's keys.

#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "platform/ScanCodes.h"

namespace platform::sdl {

/// What one controller holds down, as far as the game is concerned.
struct ControllerReading {
    bool left = false;   ///< d-pad left or the left stick pushed left
    bool right = false;  ///< d-pad right or the left stick pushed right
    bool down = false;   ///< d-pad down or the left stick pushed down
    bool a = false;      ///< the A (bottom face) button
    bool b = false;      ///< the B (right face) button
    bool start = false;  ///< the Start button
};

/// Presses the keys a reading stands for in `keys` (Left 203, Right 205,
/// Down 208, A as Z 44, B as X 45, Start as Z only when `startIsZ`); keys
/// already down stay down.
void pressKeys(const ControllerReading& reading, bool startIsZ, KeyboardState& keys);

/// The reading of an open controller now: buttons as they are, the left stick
/// counting once pushed more than half way.
ControllerReading readController(SDL_GameController* controller);

/// Every game controller plugged in, opened as it arrives and closed as it
/// goes (SDL's game-controller subsystem must be started).
class Controllers {
public:
    Controllers() = default;
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;
    ~Controllers();

    /// Opens the controllers already plugged in.
    void openAll();
    /// Follows a controller being plugged in or pulled out; other events
    /// are ignored.
    void handle(const SDL_Event& event);
    /// How many controllers are open.
    int count() const { return static_cast<int>(open_.size()); }
    /// Presses in `keys` what any open controller holds down.
    void pressKeys(KeyboardState& keys) const;
    /// Whether Start acts as Z (on screens where Z only confirms); off at first.
    void setStartIsZ(bool startIsZ) { startIsZ_ = startIsZ; }

private:
    void open(int deviceIndex);

    std::vector<SDL_GameController*> open_;
    bool startIsZ_ = false;
};

}  // namespace platform::sdl
