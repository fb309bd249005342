// A game controller presses the game's keys: checked through SDL's virtual
// joystick, plugged in and pulled out while the game runs.

#include <optional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/ScanCodes.h"
#include "platform/sdl/Controllers.h"

namespace {

using platform::KeyboardState;
using platform::sdl::ControllerReading;
using platform::sdl::Controllers;
namespace key = platform::key;

// The scan codes that are down in `keys`, in increasing order.
std::vector<int> keysDown(const KeyboardState& keys) {
    std::vector<int> down;
    for (int code = 0; code < 256; ++code) {
        if (keys[static_cast<std::size_t>(code)] != 0) down.push_back(code);
    }
    return down;
}

TEST(SdlControllers, ControllerKeysJoinTheKeyboardsAndStartIsZOnlyWhenAsked) {
    KeyboardState keys{};
    keys[key::kX] = 1;  // held on the keyboard
    ControllerReading reading;
    reading.a = true;
    reading.right = true;
    reading.start = true;
    platform::sdl::pressKeys(reading, false, keys);
    EXPECT_EQ(keysDown(keys), (std::vector<int>{key::kZ, key::kX, key::kRight}));

    KeyboardState onTitle{};
    ControllerReading start;
    start.start = true;
    platform::sdl::pressKeys(start, true, onTitle);
    EXPECT_EQ(keysDown(onTitle), std::vector<int>{key::kZ});
    KeyboardState inPlay{};
    platform::sdl::pressKeys(start, false, inPlay);
    EXPECT_EQ(keysDown(inPlay), std::vector<int>{});
}

class VirtualController : public ::testing::Test {
protected:
    void SetUp() override {
        // No window has the focus here: controller input must count anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        controllers_.emplace();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        if (device_ < 0) GTEST_SKIP() << "SDL cannot make a virtual joystick here: " << SDL_GetError();
        deliverEvents();
    }

    void TearDown() override {
        controllers_.reset();  // closes its controllers while SDL still knows them
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Hands the queued events to the controllers, as the window does.
    void deliverEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) controllers_->handle(event);
    }

    SDL_Joystick* joystick() const { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_)); }

    // The keys the controllers press after SDL has taken in the new state.
    std::vector<int> keysNow() {
        SDL_GameControllerUpdate();
        deliverEvents();
        KeyboardState keys{};
        controllers_->pressKeys(keys);
        return keysDown(keys);
    }

    std::optional<Controllers> controllers_;
    int device_ = -1;
};

struct Input {
    const char* what;
    bool isAxis;
    int index;
    Sint16 value;
    std::vector<int> expected;
};

TEST_F(VirtualController, EveryControlPressesItsKey) {
    ASSERT_EQ(controllers_->count(), 1) << "the plugged-in controller was not opened";
    ASSERT_NE(joystick(), nullptr);
    const Input inputs[] = {
        {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, {key::kLeft}},
        {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, {key::kRight}},
        {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, {key::kDown}},
        {"d-pad up does nothing", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1, {}},
        {"A is Z", false, SDL_CONTROLLER_BUTTON_A, 1, {key::kZ}},
        {"B is X", false, SDL_CONTROLLER_BUTTON_B, 1, {key::kX}},
        {"Start alone does nothing in play", false, SDL_CONTROLLER_BUTTON_START, 1, {}},
        {"stick fully left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, {key::kLeft}},
        {"stick fully right", true, SDL_CONTROLLER_AXIS_LEFTX, 32767, {key::kRight}},
        {"stick fully down", true, SDL_CONTROLLER_AXIS_LEFTY, 32767, {key::kDown}},
        {"stick up does nothing", true, SDL_CONTROLLER_AXIS_LEFTY, -32768, {}},
        {"stick nudged left stays in the dead zone", true, SDL_CONTROLLER_AXIS_LEFTX, -12000, {}},
        {"right stick does nothing", true, SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},
    };
    for (const Input& input : inputs) {
        const int set = input.isAxis ? SDL_JoystickSetVirtualAxis(joystick(), input.index, input.value)
                                     : SDL_JoystickSetVirtualButton(joystick(), input.index, 1);
        ASSERT_EQ(set, 0) << SDL_GetError();
        EXPECT_EQ(keysNow(), input.expected) << input.what;
        if (input.isAxis) {
            SDL_JoystickSetVirtualAxis(joystick(), input.index, 0);
        } else {
            SDL_JoystickSetVirtualButton(joystick(), input.index, 0);
        }
        EXPECT_EQ(keysNow(), std::vector<int>{}) << input.what << ", released";
    }
}

TEST_F(VirtualController, StartIsZOnScreensThatAskForIt) {
    ASSERT_EQ(controllers_->count(), 1);
    SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_START, 1);
    controllers_->setStartIsZ(true);
    EXPECT_EQ(keysNow(), std::vector<int>{key::kZ});
    controllers_->setStartIsZ(false);
    EXPECT_EQ(keysNow(), std::vector<int>{});
}

TEST_F(VirtualController, APulledOutControllerIsClosedAndPressesNothing) {
    ASSERT_EQ(controllers_->count(), 1);
    SDL_JoystickSetVirtualButton(joystick(), SDL_CONTROLLER_BUTTON_A, 1);
    EXPECT_EQ(keysNow(), std::vector<int>{key::kZ});
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
    deliverEvents();
    EXPECT_EQ(controllers_->count(), 0);
    EXPECT_EQ(keysNow(), std::vector<int>{});
}

}  // namespace
