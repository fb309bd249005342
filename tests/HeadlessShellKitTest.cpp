// The shell's functions on the headless backend: presses queued by the
// tests, looking at events without moving the key script on, key bindings,
// fed keys, the shell's own generator, and what the shell asked kept for
// the tests.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/ShellKit.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using platform::Button;
using platform::GameKey;
using platform::GameKeys;
using platform::KeyPress;

namespace {

// The backend's state outlives a test, so each test starts from a reset and leaves one behind.
// TearDown runs once the locals of the test body are gone, so its reset also replaces options that
// pointed at one of them, such as a key script.
class HeadlessShellKit : public ::testing::Test {
protected:
    void SetUp() override { hl::reset(); }
    void TearDown() override { hl::reset(); }
};

// Frame n holds the key of game key n - 1 (Z, X, Left, Right, Down), then
// ends; counts how often it is asked.
class OneGameKeyAFrame : public platform::KeySource {
public:
    bool nextFrame(platform::KeyboardState& keys) override {
        // The refusing call returns before the increment, so `asked` stops at kGameKeyCount and
        // the index below stays inside the table.
        if (asked == platform::kGameKeyCount) return false;
        // Without clearing first, the key of the frame before would still be held and each frame
        // would add one more.
        keys.fill(0);
        keys[static_cast<std::size_t>(platform::key::kGameKeyCodes[static_cast<std::size_t>(asked++)])] = 1;
        return true;
    }
    int asked = 0;
};

// The cast keeps the low eight bits, so codes from 0 to 255 come through unchanged. The other
// fields keep their defaults, which lets a test set only `repeat` or `alt` on top.
KeyPress keyPress(int code) {
    KeyPress press;
    press.key = static_cast<std::uint8_t>(code);
    return press;
}

KeyPress buttonPress(Button button) {
    KeyPress press;
    press.button = button;
    return press;
}

// Takes until the backend says no more, so the queue is empty afterwards and the next step of a
// test starts from nothing.
std::vector<KeyPress> takeAll() {
    std::vector<KeyPress> taken;
    KeyPress press;
    while (platform::takeKeyPress(press)) taken.push_back(press);
    return taken;
}

bool samePress(const KeyPress& a, const KeyPress& b) {
    return a.key == b.key && a.button == b.button && a.repeat == b.repeat && a.alt == b.alt;
}

GameKeys keysOf(std::initializer_list<GameKey> held) {
    GameKeys keys;
    for (GameKey key : held) keys.press(key);
    return keys;
}

}  // namespace

// Three stages share one queue: mixed presses keep their order and all four fields, an overfull
// queue loses its oldest entries, and forgetting or resetting empties it. The takeAll() calls
// between the stages keep them apart.
TEST_F(HeadlessShellKit, PressesComeOutInTheirOrderAndOnlyTheNewest32Wait) {
    KeyPress repeated = keyPress(platform::key::kDown);
    repeated.repeat = true;
    KeyPress altEnter = keyPress(platform::key::kReturn);
    altEnter.alt = true;
    const KeyPress few[] = {keyPress(platform::key::kEscape), buttonPress(Button::Start), repeated, altEnter};
    for (const KeyPress& press : few) hl::pressKey(press);
    const std::vector<KeyPress> taken = takeAll();
    ASSERT_EQ(taken.size(), std::size(few));
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_TRUE(samePress(taken[i], few[i])) << "press " << i;

    // Forty presses against room for 32: codes 1 to 8 fall out, so kept[0] is 9 and kept[31] is
    // 40.
    for (int code = 1; code <= 40; ++code) hl::pressKey(keyPress(code));
    const std::vector<KeyPress> kept = takeAll();
    ASSERT_EQ(kept.size(), 32u);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].key, 9 + i) << "the oldest eight are dropped";

    hl::pressKey(keyPress(platform::key::kP));
    platform::forgetKeyPresses();
    // The 7 is a marker: a take from an empty queue must return false and also leave its argument
    // as it was.
    KeyPress untouched = keyPress(7);
    EXPECT_FALSE(platform::takeKeyPress(untouched));
    EXPECT_EQ(untouched.key, 7);
    hl::pressKey(keyPress(platform::key::kP));
    hl::reset();
    EXPECT_TRUE(takeAll().empty()) << "reset forgets the presses";
}

TEST_F(HeadlessShellKit, LookingAtEventsMovesTheScriptNoFrameOn) {
    OneGameKeyAFrame script;
    // The backend is handed the script's address, so the script has to live as long as frames are
    // asked for.
    hl::reset({.keys = &script});
    ASSERT_TRUE(platform::processMessages());
    // Six looks fall between two frames. Had any of them asked the script, `asked` would be above
    // 2 and the keys read below would not be those of frame two, X for TurnRight.
    for (int look = 0; look < 3; ++look) {
        EXPECT_TRUE(platform::pollEvents());
        EXPECT_TRUE(platform::waitForEvent());
    }
    ASSERT_TRUE(platform::processMessages());
    EXPECT_EQ(script.asked, 2);
    EXPECT_EQ(hl::frameCount(), 2u);
    EXPECT_EQ(platform::readGameKeys(), keysOf({GameKey::TurnRight})) << "the second frame's keys";

    // A requested close is not used up by the call that reports it: looking, waiting and
    // processing all return false, and so does looking once more.
    hl::requestClose();
    EXPECT_FALSE(platform::pollEvents());
    EXPECT_FALSE(platform::waitForEvent());
    EXPECT_FALSE(platform::processMessages());
    EXPECT_FALSE(platform::pollEvents());
}

TEST_F(HeadlessShellKit, BoundKeysPressTheGameKeysInPlaceOfTheDefaults) {
    constexpr int kA = 0x1E;
    constexpr int kSpace = 0x39;
    // Starting from the defaults and replacing two actions lets the table check both the changed
    // keys and the ones left alone.
    platform::KeyBindings rebound = platform::KeyBindings::defaults();
    rebound.keys[static_cast<std::size_t>(GameKey::TurnLeft)] = {kA, 0};
    // Down stays in the first slot and Space joins it in the second, so either alone or both
    // together must give the same single Drop.
    rebound.keys[static_cast<std::size_t>(GameKey::Drop)] = {platform::key::kDown, kSpace};
    struct Case {
        const char* what;
        std::initializer_list<int> held;
        GameKeys expected;
    };
    const Case cases[] = {
        {"the new key turns left", {kA}, keysOf({GameKey::TurnLeft})},
        {"the old key no longer does", {platform::key::kZ}, {}},
        {"keys left as they were still work", {platform::key::kX, platform::key::kLeft},
         keysOf({GameKey::TurnRight, GameKey::Left})},
        {"the second key of an action presses it", {kSpace}, keysOf({GameKey::Drop})},
        {"the first key of an action presses it", {platform::key::kDown}, keysOf({GameKey::Drop})},
        {"both keys of an action are one press", {platform::key::kDown, kSpace}, keysOf({GameKey::Drop})},
    };
    platform::useKeyBindings(rebound);
    for (const Case& c : cases) {
        // setKeys replaces the whole set of held keys, so no case inherits keys from the one
        // before.
        hl::setKeys(c.held);
        EXPECT_EQ(platform::readGameKeys(), c.expected) << c.what;
    }
    hl::reset();
    hl::setKeys({platform::key::kZ});
    EXPECT_EQ(platform::readGameKeys(), keysOf({GameKey::TurnLeft})) << "reset brings the default keys back";
}

TEST_F(HeadlessShellKit, FedKeysAreReadInPlaceOfTheScriptsUntilTheFeedEnds) {
    hl::setKeys({platform::key::kZ});
    GameKeys fed = keysOf({GameKey::Right});
    // The feed takes the address of `fed`, so changing the object changes the next read without
    // another call. It must therefore stay alive until the feed is ended with nullptr.
    platform::feedGameKeys(&fed);
    EXPECT_EQ(platform::readGameKeys(), keysOf({GameKey::Right}));
    fed = keysOf({GameKey::Drop, GameKey::TurnRight});
    EXPECT_EQ(platform::readGameKeys(), fed) << "the fed object is read as it is now";
    platform::feedGameKeys(nullptr);
    // Z has been held underneath all along, so TurnLeft shows again without a new setKeys.
    EXPECT_EQ(platform::readGameKeys(), keysOf({GameKey::TurnLeft}));
}

TEST_F(HeadlessShellKit, TheShellsGeneratorLeavesTheKitsOwnSequenceUntouched) {
    constexpr int kMax = 1000;
    hl::reset({.seed = 7});
    EXPECT_EQ(platform::randomSeed(), 7u);
    // These four uninterrupted draws from seed 7 are the reference that the interrupted run below
    // has to match.
    std::vector<int> own;
    for (int draw = 0; draw < 4; ++draw) own.push_back(platform::randomInt(kMax));

    hl::reset({.seed = 7});
    platform::Random shell(99);
    // A twin with the same seed predicts the shell generator's values. Each comparison draws once
    // from both, so they stay in step.
    platform::Random sameAsShell(99);
    std::vector<int> drawn{platform::randomInt(kMax), platform::randomInt(kMax)};
    platform::useRandomGenerator(&shell);
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(platform::randomInt(kMax), sameAsShell.uniform(kMax));
    // Back on the kit's own generator, the next two draws must be own[2] and own[3]. Had the five
    // shell draws advanced that sequence, they would differ.
    platform::useRandomGenerator(nullptr);
    drawn.push_back(platform::randomInt(kMax));
    drawn.push_back(platform::randomInt(kMax));
    EXPECT_EQ(drawn, own);
    // Two draws before, five from the shell's generator and two after make nine. The four
    // reference draws are not among them, as the reset came in between.
    EXPECT_EQ(hl::recording().randoms.size(), 9u) << "every draw is recorded, whichever generator made it";

    // A new run draws the next seed's sequence; a reset starts from the first again.
    platform::reseedRandom();
    // Reseeding steps the seed by one, from 7 to 8, and the draws that follow equal those of a
    // fresh generator seeded with 8.
    EXPECT_EQ(platform::randomSeed(), 8u);
    platform::Random next(8);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(platform::randomInt(kMax), next.uniform(kMax));
    hl::reset({.seed = 7});
    EXPECT_EQ(platform::randomSeed(), 7u);
    EXPECT_EQ(platform::randomInt(kMax), own[0]);
}

TEST_F(HeadlessShellKit, WhatTheShellAsksIsKeptUntilReset) {
    // These are the values right after SetUp's reset. The end of the test expects the same ones
    // again, after everything has been changed in between.
    EXPECT_TRUE(platform::windowActive());
    EXPECT_EQ(platform::playerFolder(), "");
    EXPECT_FALSE(platform::fullscreen());
    EXPECT_TRUE(platform::canQuit());

    platform::holdSounds(true);
    platform::setPresenting(false);
    platform::setMix(40, 70, true);
    platform::followMusic("Data/tune.ogg");
    platform::setFullscreen(true);
    platform::setWaitWhileInactive(false);
    // Called twice so that the expected 2 shows a count, which a mere flag could not give.
    platform::restartFramePacing();
    platform::restartFramePacing();
    platform::playerFolderChanged();
    hl::setWindowActive(false);
    hl::setPlayerFolder("/tmp/player/");
    hl::setCanQuit(false);

    const hl::ShellState& shell = hl::shellState();
    EXPECT_TRUE(shell.soundsHeld);
    EXPECT_FALSE(shell.presenting);
    EXPECT_EQ(shell.musicPercent, 40);
    EXPECT_EQ(shell.effectsPercent, 70);
    EXPECT_TRUE(shell.musicMuted);
    EXPECT_EQ(shell.music, "Data/tune.ogg");
    EXPECT_TRUE(platform::fullscreen());
    EXPECT_FALSE(shell.waitWhileInactive);
    EXPECT_EQ(shell.pacingRestarts, 2);
    EXPECT_EQ(shell.playerFolderChanges, 1);
    EXPECT_FALSE(platform::windowActive());
    EXPECT_EQ(platform::playerFolder(), "/tmp/player/");
    EXPECT_FALSE(platform::canQuit());

    // Every setting checked from here on was moved off its default above, so a value that survived
    // the reset would show.
    hl::reset();
    EXPECT_FALSE(hl::shellState().soundsHeld);
    EXPECT_EQ(hl::shellState().music, "");
    EXPECT_TRUE(hl::shellState().presenting);
    EXPECT_FALSE(platform::fullscreen());
    EXPECT_TRUE(platform::windowActive());
    EXPECT_EQ(platform::playerFolder(), "");
    EXPECT_TRUE(platform::canQuit());
}
