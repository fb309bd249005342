#include "InputMix.h"

#include "platform/ScanCodes.h"

namespace soak {

namespace {

// The rotation of game styles; every run of a few games meets them all.
constexpr std::array<Style, 6> kRotation = {Style::Survivor, Style::Masher, Style::Strong,
                                            Style::Sloppy,   Style::Masher, Style::Idle};

// Mostly taps, sometimes a hold that repeats a sideways move or spans a
// screen's waiting time.
int holdLength(SoakRandom& random) {
    const int kind = random.below(20);
    if (kind < 14) return random.between(1, 3);
    if (kind < 19) return random.between(4, 30);
    return random.between(31, 150);
}

}  // namespace

const char* styleName(Style style) {
    switch (style) {
    case Style::Masher:
        return "masher";
    case Style::Strong:
        return "strong player";
    case Style::Survivor:
        return "survivor";
    case Style::Sloppy:
        return "sloppy player";
    case Style::Idle:
        return "idle";
    }
    return "?";
}

void Presser::step(SoakRandom& random, platform::KeyboardState& keys) {
    if (heldFor == 0 && random.oneIn(meanGap)) heldFor = holdLength(random);
    if (heldFor == 0) return;
    --heldFor;
    keys.at(static_cast<std::size_t>(code)) = 1;
}

InputMix::InputMix(std::uint64_t seed, int firstStyle)
    : random_(seed), nextStyle_(firstStyle % static_cast<int>(kRotation.size())) {
    z_ = {platform::key::kZ, 25, 0};
}

void InputMix::startGame() {
    style_ = kRotation.at(static_cast<std::size_t>(nextStyle_));
    nextStyle_ = (nextStyle_ + 1) % static_cast<int>(kRotation.size());
    player_ = tessellux_test::ScriptedPlayer{};
    noiseOneIn_ = 0;
    if (style_ == Style::Survivor) player_.squareWeight = random_.between(5, 20);
    if (style_ == Style::Sloppy) {
        player_.squareWeight = random_.between(0, 100);
        noiseOneIn_ = random_.between(4, 40);
    }
    // Each game mashes at its own pace.
    gameKeys_ = {Presser{platform::key::kLeft, random_.between(4, 30), 0},
                 Presser{platform::key::kRight, random_.between(4, 30), 0},
                 Presser{platform::key::kZ, random_.between(8, 60), 0},
                 Presser{platform::key::kX, random_.between(8, 60), 0},
                 Presser{platform::key::kDown, random_.between(30, 600), 0}};
    strayOneIn_ = random_.between(100, 2000);
}

void InputMix::mash(platform::KeyboardState& keys) {
    for (Presser& key : gameKeys_) key.step(random_, keys);
    if (random_.oneIn(strayOneIn_)) keys.at(static_cast<std::size_t>(random_.below(256))) = 1;
}

platform::KeyboardState InputMix::keysFor(const Program& program) {
    platform::KeyboardState keys{};
    const Scene scene = program.scene();
    if (scene == Scene::Play && lastScene_ != Scene::Play) startGame();
    lastScene_ = scene;
    if (scene != Scene::Play) {
        // Title and end screens: Z now and then, early presses and long
        // holds included, and stray keys.
        z_.step(random_, keys);
        if (random_.oneIn(200)) keys.at(static_cast<std::size_t>(random_.below(256))) = 1;
        return keys;
    }

    switch (style_) {
    case Style::Masher:
        mash(keys);
        break;
    case Style::Idle:
        break;
    case Style::Strong:
    case Style::Survivor:
    case Style::Sloppy:
        keys = platform::keyboardStateOf(player_.keysFor(program.game()));
        // Fast drops bring blocks faster than a calm player scores: without
        // them the game runs to its time limit.
        if (style_ == Style::Survivor) keys.at(platform::key::kDown) = 0;
        if (noiseOneIn_ > 0 && random_.oneIn(noiseOneIn_)) mash(keys);
        break;
    }
    return keys;
}

}  // namespace soak
