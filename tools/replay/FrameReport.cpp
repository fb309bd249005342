/*
 * Writes one frame as a single JSON object, taking the state from the program and the random,
 * sound and draw calls from the headless recording. The parts are appended in a fixed order to one
 * shared line, and each part has to leave the commas right for the next. The random, sounds and
 * field parts end with a comma, screens does not, and the optional draws part brings its own in
 * front. The recording is only read here; the caller clears it between frames.
 */
#include "FrameReport.h"

#include "program/Program.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// Puts commas between items only, so an empty list gives []. The callback must append exactly one
// JSON value for its item and no comma of its own.
template <typename List, typename Write>
void array(JsonLine& line, const List& list, Write write) {
    line.raw("[");
    bool first = true;
    for (const auto& item : list) {
        if (!first) line.raw(",");
        first = false;
        write(item);
    }
    line.raw("]");
}

// Pass false for `comma` on the last member of an object, since JSON allows no comma before the
// closing brace.
void flag(JsonLine& line, const char* name, bool value, bool comma = true) {
    line.key(name);
    line.boolean(value);
    if (comma) line.raw(",");
}

void number(JsonLine& line, const char* name, long long value, bool comma = true) {
    line.key(name);
    line.number(value);
    if (comma) line.raw(",");
}

}  // namespace

// Returns the member line itself, not a copy, so the text lasts only until the next call. Clearing
// first matters because every part appends.
JsonLine& FrameReport::build(std::uint64_t frame, const Program& program) {
    line_.clear();
    line_.raw("{");
    number(line_, "frame", static_cast<long long>(frame));
    number(line_, "scene", static_cast<int>(program.scene()));
    random();
    sounds();
    field(program);
    screens(program);
    // Without draws the object closes straight after screens, which is why that part leaves no
    // trailing comma.
    if (withDraws_) draws();
    line_.raw("}");
    return line_;
}

// Each call becomes a pair of its limit and its result, so [4,2] is a call with max 4 that
// returned 2. The list holds what was recorded since the caller last cleared the recording; for
// frame 0 that includes start-up.
void FrameReport::random() {
    line_.key("random");
    array(line_, hl::recording().randoms, [&](const hl::RandomCall& call) {
        line_.raw("[");
        line_.number(call.max);
        line_.raw(",");
        line_.number(call.result);
        line_.raw("]");
    });
    line_.raw(",");
}

void FrameReport::sounds() {
    line_.key("sounds");
    array(line_, hl::recording().sounds, [&](const hl::SoundCall& call) {
        // The entries differ in length: play has a file and a mode, stop has a file, deleteAll
        // stands alone. A reader must go by the first element. A new kind needs a case here, or
        // its entry would be empty and leave a stray comma.
        switch (call.kind) {
        case hl::SoundCall::Kind::Play:
            line_.raw("[\"play\",");
            line_.string(call.file);
            line_.raw(",");
            line_.number(call.mode);
            line_.raw("]");
            break;
        case hl::SoundCall::Kind::Stop:
            line_.raw("[\"stop\",");
            line_.string(call.file);
            line_.raw("]");
            break;
        case hl::SoundCall::Kind::DeleteAll:
            line_.raw("[\"deleteAll\"]");
            break;
        }
    });
    line_.raw(",");
}

// Opens the field object and closes it only after the timeline, so the piece, the pile and the
// timeline are nested inside it.
void FrameReport::field(const Program& program) {
    const rules::Game& game = program.game();
    line_.key("field");
    line_.raw("{");
    flag(line_, "running", game.running());
    flag(line_, "gameOver", game.gameOver());
    flag(line_, "cleared", game.cleared());
    number(line_, "sweepErased", game.sweepErased());
    line_.key("counters");
    line_.raw("[");
    // Counters are written by position, without names, so their order in the game is part of the
    // output format.
    for (int i = 0; i < rules::Counters::kCount; ++i) {
        if (i > 0) line_.raw(",");
        line_.number(game.counters()[i]);
    }
    line_.raw("],");
    line_.key("cells");
    line_.raw("[");
    // One inner array per row: two rows of three columns give [[a,b,c],[d,e,f]].
    for (int r = 0; r < game.cells().rows(); ++r) {
        if (r > 0) line_.raw(",");
        line_.raw("[");
        for (int c = 0; c < game.cells().columns(); ++c) {
            if (c > 0) line_.raw(",");
            line_.number(game.cells().at(r, c));
        }
        line_.raw("]");
    }
    line_.raw("],");

    const rules::Piece& piece = game.piece();
    line_.key("piece");
    line_.raw("{");
    number(line_, "column", piece.column);
    number(line_, "row", piece.row);
    line_.key("kinds");
    // Only the kinds are listed; the blocks' place follows from the piece's column and row above.
    array(line_, piece.blocks, [&](const rules::Block& block) { line_.number(block.kind); });
    line_.raw(",");
    flag(line_, "landed", piece.landed);
    number(line_, "landTimer", piece.landTimer);
    number(line_, "frameCount", piece.frameCount);
    flag(line_, "fastDrop", piece.fastDrop);
    number(line_, "spawnColumn", piece.spawnColumn, false);
    line_.raw("},");

    // Must run before the array below, which reads the member this call fills. Keeping the list as
    // a member avoids a fresh one for every frame.
    game.pile().listBlocks(pileBlocks_);
    line_.key("pile");
    array(line_, pileBlocks_, [&](const rules::Block& block) {
        // A block is written as kind, column, row; the column comes before the row, unlike the
        // cells, which are indexed by row first.
        line_.raw("[");
        line_.number(block.kind);
        line_.raw(",");
        line_.number(block.column);
        line_.raw(",");
        line_.number(block.row);
        line_.raw("]");
    });
    line_.raw(",");
    // Sits beside the pile array in the field object, not inside it, as the pile is a plain list.
    flag(line_, "overflow", game.pile().overflow);

    const rules::Timeline& timeline = game.timeline();
    line_.key("timeline");
    line_.raw("{");
    number(line_, "column", timeline.column);
    number(line_, "run", timeline.run);
    number(line_, "longestRun", timeline.longestRun);
    number(line_, "frameCounter", timeline.frameCounter);
    flag(line_, "sweepDone", timeline.sweepDone, false);
    // The first brace ends the timeline, the second the field.
    line_.raw("}}");
    line_.raw(",");
}

void FrameReport::screens(const Program& program) {
    line_.key("screens");
    line_.raw("{");
    number(line_, "gameOverFrames", program.gameOverFrames());
    number(line_, "noticeFrames", program.noticeFrames());
    number(line_, "clearFrames", program.clearFrames(), false);
    line_.raw("}");
}

// Starts with the comma that screens left out, so it can only follow another member. Entries keep
// the order of the recording and, like sounds, start with their kind.
void FrameReport::draws() {
    line_.raw(",");
    line_.key("draws");
    array(line_, hl::recording().draws, [&](const hl::DrawCall& call) {
        switch (call.kind) {
        case hl::DrawCall::Kind::Image:
            line_.raw("[\"image\",");
            line_.number(call.x1);
            line_.raw(",");
            line_.number(call.y1);
            line_.raw(",");
            line_.string(call.file);
            line_.raw("]");
            break;
        case hl::DrawCall::Kind::Stretched:
            line_.raw("[\"stretched\",");
            // Each of the four corner numbers brings its comma, as the file name always follows
            // them.
            for (int value : {call.x1, call.y1, call.x2, call.y2}) {
                line_.number(value);
                line_.raw(",");
            }
            line_.string(call.file);
            line_.raw("]");
            break;
        case hl::DrawCall::Kind::Text:
            line_.raw("[\"text\",");
            line_.number(call.x1);
            line_.raw(",");
            line_.number(call.y1);
            line_.raw(",[");
            // Splits the packed colour into three numbers from the high byte down: 0x102030
            // becomes [16,32,48].
            line_.number((call.colour >> 16) & 0xFF);
            line_.raw(",");
            line_.number((call.colour >> 8) & 0xFF);
            line_.raw(",");
            line_.number(call.colour & 0xFF);
            line_.raw("],");
            line_.string(std::string_view(call.text));
            line_.raw("]");
            break;
        case hl::DrawCall::Kind::Blend:
            line_.raw("[\"blend\",");
            line_.number(call.mode);
            line_.raw(",");
            line_.number(call.param);
            line_.raw("]");
            break;
        }
    });
}
