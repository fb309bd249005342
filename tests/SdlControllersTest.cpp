// A game controller presses the game's keys and reports its presses to the
// shell's menus: checked through SDL's virtual joystick, plugged in and
// pulled out while the game runs.

#include <optional>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/Controllers.h"

namespace {

using platform::Button;
using platform::GameKey;
using platform::GameKeys;
using platform::sdl::ControllerReading;
using platform::sdl::Controllers;

// The game keys that are down, in GameKey order.
std::vector<GameKey> keysDown(GameKeys keys) {
    std::vector<GameKey> down;
    // The vector comes out in ascending enum order, and vector comparison heeds order, so expected
    // lists must name their keys in that order too.
    for (int key = 0; key < platform::kGameKeyCount; ++key) {
        if (keys.held(static_cast<GameKey>(key))) down.push_back(static_cast<GameKey>(key));
    }
    return down;
}

TEST(SdlControllers, ControllerKeysJoinTheKeyboardsAndStartConfirmsOnlyWhenAsked) {
    GameKeys keys;
    keys.press(GameKey::TurnRight);  // held on the keyboard
    ControllerReading reading;
    reading.a = true;
    reading.right = true;
    reading.start = true;
    platform::sdl::pressGameKeys(reading, false, keys);
    // TurnLeft comes from A and Right from the d-pad or stick reading. TurnRight was down
    // beforehand, so pressing adds keys and clears none. Start adds nothing because the flag is
    // false.
    EXPECT_EQ(keysDown(keys), (std::vector<GameKey>{GameKey::TurnLeft, GameKey::TurnRight, GameKey::Right}));

    ControllerReading start;
    start.start = true;
    GameKeys onTitle;
    platform::sdl::pressGameKeys(start, true, onTitle);
    EXPECT_EQ(keysDown(onTitle), std::vector<GameKey>{GameKey::TurnLeft});
    GameKeys inPlay;
    platform::sdl::pressGameKeys(start, false, inPlay);
    EXPECT_EQ(keysDown(inPlay), std::vector<GameKey>{});
}

// Runs the controllers against a pad that SDL simulates. A test changes the pad with set(), then
// asks pressesNow() or keysNow(), which make SDL take in the change and pass the resulting events
// on. Without that step the controllers would still see the old state.
class VirtualController : public ::testing::Test {
protected:
    void SetUp() override {
        // No window has the focus here: controller input must count anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The controllers exist before the pad is attached, so the pad reaches them as a queued
        // device event, like one plugged in during a game.
        controllers_.emplace();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Offering as many axes and buttons as SDL's controller enumerations lets the tests use
        // those constants directly as the pad's indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device_ = SDL_JoystickAttachVirtualEx(&desc);
        // The skip returns from SetUp and the test body does not run, but TearDown still does.
        if (device_ < 0) GTEST_SKIP() << "SDL cannot make a virtual joystick here: " << SDL_GetError();
        deliverEvents();
    }

    void TearDown() override {
        controllers_.reset();  // closes its controllers while SDL still knows them
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Hands the queued events to the controllers, as the window does, and
    // returns the presses they made.
    std::vector<Button> deliverEvents() {
        std::vector<Button> presses;
        SDL_Event event;
        // Drains the whole queue, so nothing is left over for the next look. Events that are no
        // press, such as a release or a device being added, give None and are dropped.
        while (SDL_PollEvent(&event) != 0) {
            const Button button = controllers_->handle(event);
            if (button != Button::None) presses.push_back(button);
        }
        return presses;
    }

    // SDL finds only opened joysticks by instance ID, so this is null until the controllers have
    // opened the pad.
    SDL_Joystick* joystick() const { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_)); }

    // Sets a button or an axis of the virtual pad.
    void set(bool isAxis, int index, Sint16 value) {
        // The value is only stored here. SDL turns it into events at its next update. For a
        // button, 1 is pressed and 0 released.
        const int result = isAxis ? SDL_JoystickSetVirtualAxis(joystick(), index, value)
                                  : SDL_JoystickSetVirtualButton(joystick(), index, static_cast<Uint8>(value));
        ASSERT_EQ(result, 0) << SDL_GetError();
    }

    // The presses made since the last look, once SDL has taken in the new state.
    std::vector<Button> pressesNow() {
        SDL_GameControllerUpdate();
        return deliverEvents();
    }

    // The keys the controllers press after SDL has taken in the new state.
    std::vector<GameKey> keysNow() {
        // The presses found here are thrown away, so a test that wants both must call pressesNow()
        // first.
        pressesNow();
        GameKeys keys;
        controllers_->pressGameKeys(keys);
        return keysDown(keys);
    }

    std::optional<Controllers> controllers_;
    int device_ = -1;
};

// One control moved to one value. The keys are what stays down while it is held; the presses are
// what is reported once, at the moment it moves.
struct Input {
    const char* what;
    bool isAxis;
    int index;
    Sint16 value;
    std::vector<GameKey> keys;
    std::vector<Button> presses;
};

TEST_F(VirtualController, EveryControlPressesItsKeyAndReportsItsPress) {
    ASSERT_EQ(controllers_->count(), 1) << "the plugged-in controller was not opened";
    ASSERT_NE(joystick(), nullptr);
    const Input inputs[] = {
        {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1, {GameKey::Left}, {Button::Left}},
        {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1, {GameKey::Right}, {Button::Right}},
        {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, {GameKey::Drop}, {Button::Down}},
        {"d-pad up only moves in menus", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 1, {}, {Button::Up}},
        {"A turns left", false, SDL_CONTROLLER_BUTTON_A, 1, {GameKey::TurnLeft}, {Button::A}},
        {"B turns right", false, SDL_CONTROLLER_BUTTON_B, 1, {GameKey::TurnRight}, {Button::B}},
        {"Start alone does nothing in play", false, SDL_CONTROLLER_BUTTON_START, 1, {}, {Button::Start}},
        {"X is no key of the game's", false, SDL_CONTROLLER_BUTTON_X, 1, {}, {}},
        {"stick fully left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, {GameKey::Left}, {Button::Left}},
        {"stick fully right", true, SDL_CONTROLLER_AXIS_LEFTX, 32767, {GameKey::Right}, {Button::Right}},
        {"stick fully down", true, SDL_CONTROLLER_AXIS_LEFTY, 32767, {GameKey::Drop}, {Button::Down}},
        {"stick up only moves in menus", true, SDL_CONTROLLER_AXIS_LEFTY, -32768, {}, {Button::Up}},
        {"stick nudged left stays in the dead zone", true, SDL_CONTROLLER_AXIS_LEFTX, -12000, {}, {}},
        {"right stick does nothing", true, SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}, {}},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        set(input.isAxis, input.index, input.value);
        // This look consumes the press events. The keys can still be read afterwards because they
        // follow the held state, not the events.
        EXPECT_EQ(pressesNow(), input.presses);
        EXPECT_EQ(keysNow(), input.keys);
        set(input.isAxis, input.index, 0);
        // Letting go must report nothing and lift the key, which also gives the next row a pad at
        // rest.
        EXPECT_EQ(pressesNow(), std::vector<Button>{}) << "released";
        EXPECT_EQ(keysNow(), std::vector<GameKey>{}) << "released";
    }
}

TEST_F(VirtualController, AStickHeldOverPressesOnceAndAgainAfterComingBack) {
    ASSERT_EQ(controllers_->count(), 1);
    set(true, SDL_CONTROLLER_AXIS_LEFTX, 20000);
    // 20000 is short of full travel but already counts as a press, whereas the 12000 in the table
    // above does not.
    EXPECT_EQ(pressesNow(), std::vector<Button>{Button::Right});
    set(true, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(pressesNow(), std::vector<Button>{}) << "pushed further";
    set(true, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // The stick jumps from 32767 to -32768 with no reading near the centre, and the opposite
    // direction still counts as a new press.
    EXPECT_EQ(pressesNow(), std::vector<Button>{Button::Left}) << "flicked across";
    set(true, SDL_CONTROLLER_AXIS_LEFTX, -8000);
    // At -8000 the direction is released without a report. Without this step the stick would count
    // as still held left, and the push to -30000 would give no second press.
    EXPECT_EQ(pressesNow(), std::vector<Button>{}) << "let back";
    set(true, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(pressesNow(), std::vector<Button>{Button::Left}) << "pushed again";
}

TEST_F(VirtualController, StartTurnsLeftOnScreensThatAskForIt) {
    ASSERT_EQ(controllers_->count(), 1);
    set(false, SDL_CONTROLLER_BUTTON_START, 1);
    controllers_->setStartConfirms(true);
    // Start stays down through both checks and only the setting changes, so the setting must be
    // applied whenever the keys are asked for, not fixed when the button goes down.
    EXPECT_EQ(keysNow(), std::vector<GameKey>{GameKey::TurnLeft});
    controllers_->setStartConfirms(false);
    EXPECT_EQ(keysNow(), std::vector<GameKey>{});
}

TEST_F(VirtualController, APulledOutControllerIsClosedAndPressesNothing) {
    ASSERT_EQ(controllers_->count(), 1);
    set(false, SDL_CONTROLLER_BUTTON_A, 1);
    // A is deliberately left down, so the empty key list at the end shows that a held key goes
    // away with its controller, with no release from the button.
    EXPECT_EQ(keysNow(), std::vector<GameKey>{GameKey::TurnLeft});
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
    // The controllers learn of the removal only through its event, so the count is checked after
    // the queue has been delivered.
    deliverEvents();
    EXPECT_EQ(controllers_->count(), 0);
    EXPECT_EQ(keysNow(), std::vector<GameKey>{});
}

}  // namespace
