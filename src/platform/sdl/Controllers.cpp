/*
 * Keeps the connected game controllers open and gives their input in two forms. Events go through
 * `handle`, which opens and closes pads and turns a button press or a stick push into a single
 * `Button`. `Controllers::pressGameKeys` instead reads what is held right now on each open pad and
 * adds it to the keys. Both ways judge the stick with `directionOf`, so it counts as pushed at the
 * same point in each.
 */
#include "platform/sdl/Controllers.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Half of the stick's travel.
constexpr Sint16 kStickThreshold = 16384;

bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// Where a stick axis points: -1, 0 within half way, or 1.
std::int8_t directionOf(Sint16 value) {
    // The threshold itself still counts as centred: 16384 gives 0 and 16385 gives 1.
    if (value < -kStickThreshold) return -1;
    if (value > kStickThreshold) return 1;
    return 0;
}

Button buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START: return Button::Start;
        case SDL_CONTROLLER_BUTTON_A: return Button::A;
        case SDL_CONTROLLER_BUTTON_B: return Button::B;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Button::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Button::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Button::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Button::Right;
        default: return Button::None;
    }
}

SDL_JoystickID idOf(SDL_GameController* controller) {
    // Pads are matched by instance id, which stays with a controller while it is connected; a
    // device index can shift as others come and go.
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

void pressGameKeys(const ControllerReading& reading, bool startConfirms, GameKeys& keys) {
    if (reading.left) keys.press(GameKey::Left);
    if (reading.right) keys.press(GameKey::Right);
    if (reading.down) keys.press(GameKey::Drop);
    if (reading.a || (startConfirms && reading.start)) keys.press(GameKey::TurnLeft);
    if (reading.b) keys.press(GameKey::TurnRight);
}

ControllerReading readController(SDL_GameController* controller) {
    const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    ControllerReading reading;
    // The D-pad and the stick are combined, so left and right can both be held when the two
    // disagree.
    reading.left = held(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || directionOf(x) < 0;
    reading.right = held(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || directionOf(x) > 0;
    reading.down = held(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || directionOf(y) > 0;
    reading.a = held(controller, SDL_CONTROLLER_BUTTON_A);
    reading.b = held(controller, SDL_CONTROLLER_BUTTON_B);
    reading.start = held(controller, SDL_CONTROLLER_BUTTON_START);
    return reading;
}

Controllers::~Controllers() {
    for (const Pad& pad : open_) SDL_GameControllerClose(pad.controller);
}

void Controllers::openAll() {
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) open(index);
}

void Controllers::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    // SDL announces controllers present at start-up again as added.
    if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) open_.push_back(Pad{controller});
}

Controllers::Pad* Controllers::find(SDL_JoystickID id) {
    const auto pad = std::find_if(open_.begin(), open_.end(), [&](const Pad& p) { return idOf(p.controller) == id; });
    // The pointer goes into `open_`, so opening or removing a pad can invalidate it.
    return pad == open_.end() ? nullptr : &*pad;
}

Button Controllers::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in `which` for an added controller but an instance id for a
            // removed one, hence `open` here and `find` below.
            open(event.cdevice.which);
            return Button::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* gone = find(event.cdevice.which)) {
                // Closed before the erase, which drops the pad's handle.
                SDL_GameControllerClose(gone->controller);
                open_.erase(open_.begin() + (gone - open_.data()));
            }
            return Button::None;
        case SDL_CONTROLLERBUTTONDOWN:
            return buttonOf(event.cbutton.button);
        case SDL_CONTROLLERAXISMOTION:
            return stickMoved(event.caxis);
        default:
            return Button::None;
    }
}

Button Controllers::stickMoved(const SDL_ControllerAxisEvent& motion) {
    const bool across = motion.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) return Button::None;
    Pad* pad = find(motion.which);
    if (pad == nullptr) return Button::None;
    std::int8_t& last = across ? pad->stickX : pad->stickY;
    const std::int8_t now = directionOf(motion.value);
    // Only a change of direction counts. From rest, X values 9000, 20000, 30000 and 5000 give
    // None, Right, None and None; a jump from 30000 to -20000 gives Left without a stop at the
    // centre.
    const bool pushed = now != 0 && now != last;
    // Stored on a return to the centre too, or a second push the same way would go unnoticed.
    last = now;
    if (!pushed) return Button::None;
    if (across) return now < 0 ? Button::Left : Button::Right;
    // SDL's Y axis grows downwards, so negative is up.
    return now < 0 ? Button::Up : Button::Down;
}

void Controllers::pressGameKeys(GameKeys& keys) const {
    // The `sdl::` is needed: inside the class the plain name finds this method, not the free
    // function.
    for (const Pad& pad : open_) sdl::pressGameKeys(readController(pad.controller), startConfirms_, keys);
}

}  // namespace platform::sdl
