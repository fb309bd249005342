#pragma once
// Laying out a play field or a whole program by hand: the game under it,
// the scene the next frame runs, the scenes' own counters and pictures.

#include "core/HandLayout.h"
#include "field/PlayField.h"
#include "program/Program.h"
#include "rules/GameLayout.h"

template <>
struct HandLayout<PlayField> {
    static rules::Game& game(PlayField& field) { return field.game_; }
    static StatusPanel& status(PlayField& field) { return field.status_; }
};

template <>
struct HandLayout<Program> {
    static Scene& scene(Program& program) { return program.scene_; }
    static PlayField& field(Program& program) { return program.field_; }
    static rules::Game& game(Program& program) { return HandLayout<PlayField>::game(program.field_); }
    static TitleScene& title(Program& program) { return program.title_; }
    static PlayScene& play(Program& program) { return program.play_; }
    static GameOverScene& gameOver(Program& program) { return program.gameOver_; }
    static ClearedScene& cleared(Program& program) { return program.cleared_; }
};

namespace tessellux_test {

using GameLayout = HandLayout<rules::Game>;
using FieldLayout = HandLayout<PlayField>;
using ProgramLayout = HandLayout<Program>;

}  // namespace tessellux_test
