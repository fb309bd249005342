// Writes a key script in which a computer player plays a whole game, then
// goes back to the title. It makes the golden replays of a cleared game and
// of a game lost at its 50th sweep:
//
//   tessellux_make_survivor_script SEED [WEIGHT FROM] > tests/replays/NAME.keys
//
// WEIGHT is what the player makes of a square while the pile holds fewer
// than FROM blocks (100, a strong player, by default; on a bigger pile it is
// always 100); a player that scores only to stay alive runs out of time
// instead of reaching the goal.
// It exits with 1 when the game does not end that way: cleared at 100 or
// more, lost at the 50th sweep below.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../ProgramDriver.h"
#include "../ScriptedPlayer.h"
#include "platform/ScanCodes.h"

namespace {

// Prints frames in run-length form.
class ScriptWriter {
public:
    void add(const platform::KeyboardState& keys) {
        std::string line;
        for (int code = 0; code < 256; ++code) {
            if (keys[static_cast<std::size_t>(code)] == 0) continue;
            if (!line.empty()) line += ' ';
            line += std::to_string(code);
        }
        if (count_ > 0 && line == line_) {
            ++count_;
            return;
        }
        flush();
        line_ = line;
        count_ = 1;
    }
    void flush() {
        if (count_ == 1) std::printf("%s\n", line_.c_str());
        if (count_ > 1) std::printf("*%d%s%s\n", count_, line_.empty() ? "" : " ", line_.c_str());
        count_ = 0;
    }

private:
    std::string line_;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const int weight = argc > 2 ? std::atoi(argv[2]) : 100;
    const int from = argc > 3 ? std::atoi(argv[3]) : 0;
    tessellux_test::ProgramDriver run(false, seed);
    ScriptWriter out;
    auto frame = [&](const platform::KeyboardState& keys) {
        out.add(keys);
        run.frame(keys);
    };
    platform::KeyboardState none{};
    platform::KeyboardState z{};
    z.at(platform::key::kZ) = 1;

    std::printf("# A computer player, seed %llu, valuing a square at %d below %d blocks.\n",
                static_cast<unsigned long long>(seed), weight, from);
    frame(none);
    frame(z);
    tessellux_test::ScriptedPlayer player;
    const rules::Game& game = run.program.game();
    while (run.program.scene() == Scene::Play) {
        // `weight` while the pile holds fewer than `from` blocks, a strong
        // player once it grows.
        player.squareWeight = static_cast<int>(game.pile().size()) < from ? weight : 100;
        frame(platform::keyboardStateOf(player.keysFor(game)));
    }
    const bool asked = weight < 100 ? run.program.scene() == Scene::GameOver && !game.pile().overflow
                                    : run.program.scene() == Scene::Cleared;
    for (int i = 0; i < 400; ++i) frame(none);
    frame(z);
    for (int i = 0; i < 3; ++i) frame(none);
    out.flush();
    return asked ? 0 : 1;
}
