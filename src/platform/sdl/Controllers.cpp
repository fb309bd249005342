#include "platform/sdl/Controllers.h"

#include <algorithm>

#include "platform/ScanCodes.h"

namespace platform::sdl {
namespace {

// Half of the stick's travel.
constexpr Sint16 kStickThreshold = 16384;

bool held(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

}  // namespace

void pressKeys(const ControllerReading& reading, bool startIsZ, KeyboardState& keys) {
    if (reading.left) keys[key::kLeft] = 1;
    if (reading.right) keys[key::kRight] = 1;
    if (reading.down) keys[key::kDown] = 1;
    if (reading.a || (startIsZ && reading.start)) keys[key::kZ] = 1;
    if (reading.b) keys[key::kX] = 1;
}

ControllerReading readController(SDL_GameController* controller) {
    const Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    const Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    ControllerReading reading;
    reading.left = held(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || x < -kStickThreshold;
    reading.right = held(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || x > kStickThreshold;
    reading.down = held(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || y > kStickThreshold;
    reading.a = held(controller, SDL_CONTROLLER_BUTTON_A);
    reading.b = held(controller, SDL_CONTROLLER_BUTTON_B);
    reading.start = held(controller, SDL_CONTROLLER_BUTTON_START);
    return reading;
}

Controllers::~Controllers() {
    for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
}

void Controllers::openAll() {
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) open(index);
}

void Controllers::open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL announces controllers present at start-up again as added.
    for (SDL_GameController* controller : open_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id) return;
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) open_.push_back(controller);
}

void Controllers::handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* controller) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which;
        });
        if (gone != open_.end()) {
            SDL_GameControllerClose(*gone);
            open_.erase(gone);
        }
    }
}

void Controllers::pressKeys(KeyboardState& keys) const {
    for (SDL_GameController* controller : open_) sdl::pressKeys(readController(controller), startIsZ_, keys);
}

}  // namespace platform::sdl
