#pragma once
// Game controllers as a second keyboard: the d-pad, the left stick and the
// face buttons press the game's keys, and their presses reach the shell's
// menus.

#include <cstdint>
#include <vector>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "platform/GameKeys.h"
#include "platform/ShellKit.h"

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

/// Presses the game keys a reading stands for in `keys` (left, right and down
/// move and drop, A turns left, B turns right, Start turns left only when
/// `startConfirms`); keys already down stay down.
void pressGameKeys(const ControllerReading& reading, bool startConfirms, GameKeys& keys);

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
    /// Follows a controller being plugged in or pulled out, and returns the
    /// button that `event` presses: Start, A, B or the d-pad going down, or
    /// the left stick crossing half way in a new direction (once per push).
    /// Button::None for every other event.
    Button handle(const SDL_Event& event);
    /// How many controllers are open.
    int count() const { return static_cast<int>(open_.size()); }
    /// Presses in `keys` the game keys any open controller holds down.
    void pressGameKeys(GameKeys& keys) const;
    /// Whether Start turns left too (on screens where that only confirms);
    /// off at first.
    void setStartConfirms(bool confirms) { startConfirms_ = confirms; }

private:
    /// An open controller and where its left stick last pointed on each
    /// axis: -1, 0 (within half way) or 1.
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::int8_t stickX = 0;
        std::int8_t stickY = 0;
    };

    void open(int deviceIndex);
    Pad* find(SDL_JoystickID id);
    Button stickMoved(const SDL_ControllerAxisEvent& motion);

    std::vector<Pad> open_;
    bool startConfirms_ = false;
};

}  // namespace platform::sdl
