// tessellux_play_games [GAMES]: plays GAMES (default 1) whole games on the
// headless backend, as the whole-game benchmark does, and prints the number
// of frames played. It exists to be counted by valgrind's callgrind:
// `scripts/perf/instructions.sh` collects the instructions of `playFrames`
// only, so starting a game (and decoding its pictures) does not count.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "WholeGame.h"

namespace {

// Kept out of line so that callgrind can collect exactly the frames.
[[gnu::noinline]] std::int64_t playFrames(PlayField& field) {
    tessellux_test::ScriptedPlayer player;
    return tessellux_bench::playToTheEnd(field, player);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 1;
    if (games < 1) {
        std::fprintf(stderr, "usage: tessellux_play_games [GAMES]\n");
        return 2;
    }
    const tessellux_test::GameDataRoot root;
    static PlayField field;
    std::int64_t frames = 0;
    for (int game = 0; game < games; ++game) {
        tessellux_bench::startFreshGame(field);
        frames += playFrames(field);
        if (field.game().pile().overflow) {
            std::fprintf(stderr, "tessellux_play_games: the player lost before the 50th sweep\n");
            return 1;
        }
    }
    std::printf("games %d frames %lld\n", games, static_cast<long long>(frames));
    return 0;
}
