#include "rules/Piece.h"

#include <cstddef>

#include "rules/RuleConstants.h"

namespace rules {

namespace {

using platform::GameKey;

/// Preset picked by each roll of a number from 0 to 15: weights 4, 1, 1, 2, 4, 4.
constexpr std::array<int, 16> kPresetForRoll = {0, 0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

/// Whether a sideways key held for `held` updates moves the piece this update:
/// on the press, then on 10, 13, 16, ...
bool sidewaysFires(int held) { return held == 1 || (held >= kRepeatStart && held % kRepeatPeriod == 1); }

/// Whether `block` sits on the bottom row or on a block of `cells`.
bool restsOn(const CellGrid& cells, const Block& block) {
    return block.row >= cells.rows() - 1 || isBlock(cells.at(block.row + 1, block.column));
}

}  // namespace

void Piece::reset(FieldSize size) {
    landed = false;
    landTimer = 0;
    spawnColumn = size.columns / 2;
    blocks = {};
}

int Piece::randomPreset(RandomSource& random) { return presetForRoll(random.draw(15)); }

int Piece::presetForRoll(int roll) { return kPresetForRoll.at(static_cast<std::size_t>(roll)); }

void Piece::spawn(int preset, int interval, RandomSource& random) {
    column = spawnColumn;
    row = 0;
    fallInterval = interval;
    frameCount = 0;
    landTimer = 0;
    landed = false;
    fastDrop = false;
    const std::array<int, 4>& kinds = kPresets.at(static_cast<std::size_t>(preset));
    for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i].kind = kinds[i];
    // A random quarter-turn count, so a preset's colours can start in any corner.
    const int turns = random.draw(3);
    for (int i = 0; i < turns; ++i) turn();
}

void Piece::turn() {
    const int topLeft = blocks[0].kind;
    blocks[0].kind = blocks[1].kind;
    blocks[1].kind = blocks[2].kind;
    blocks[2].kind = blocks[3].kind;
    blocks[3].kind = topLeft;
}

void Piece::update(platform::GameKeys keys, CellGrid& cells) {
    if (landed) {
        landTimer += 1;
        // A fast-dropped piece locks on the first update after it lands.
        if (fastDrop) landTimer = fallInterval + kBenchWait;
    }
    frameCount += 1;
    keyHold.update(keys);

    // Both sideways tests read the positions the blocks had when this update
    // began (`place` runs only below), so Right and Left together cancel out.
    if (canMoveRight(cells, blocks[1]) && canMoveRight(cells, blocks[2]) && !fastDrop &&
        sidewaysFires(keyHold[GameKey::Right])) {
        column += 1;
    }
    if (canMoveLeft(cells, blocks[0]) && canMoveLeft(cells, blocks[3]) && !fastDrop &&
        sidewaysFires(keyHold[GameKey::Left])) {
        column -= 1;
    }
    if (keyHold.pressed(GameKey::Drop)) fastDrop = true;
    if (keyHold.pressed(GameKey::TurnLeft)) turn();
    if (keyHold.pressed(GameKey::TurnRight)) {
        // Three counter-clockwise quarter turns make one clockwise.
        turn();
        turn();
        turn();
    }
    place(cells);

    if (restsOn(cells, blocks[2]) || restsOn(cells, blocks[3])) {
        landed = true;
    } else {
        landed = false;
        landTimer = 0;
    }

    // The normal fall waits out the bench time; the fast fall goes every
    // second update. The first needs an odd count, so they never coincide.
    if (!landed) {
        if (frameCount % fallInterval == 1 && frameCount >= kBenchWait) row += 1;
        if (fastDrop && frameCount % kFastFallPeriod == 0) row += 1;
    }
    if (row == 0) spawnColumn = column;
}

void Piece::place(CellGrid& cells) {
    blocks[0].column = column;
    blocks[0].row = row;
    blocks[1].column = column + 1;
    blocks[1].row = row;
    blocks[2].column = column + 1;
    blocks[2].row = row + 1;
    blocks[3].column = column;
    blocks[3].row = row + 1;
    for (const Block& block : blocks) cells.at(block.row, block.column) = block.kind;
}

bool Piece::readyToLock() const {
    const int threshold = row == 0 ? kBenchWait : kLockDelay;
    return landed && landTimer > threshold;
}

bool Piece::canMoveRight(const CellGrid& cells, const Block& block) {
    if (block.column >= cells.columns() - 1) return false;
    return !isBlock(cells.at(block.row, block.column + 1));
}

bool Piece::canMoveLeft(const CellGrid& cells, const Block& block) {
    if (block.column <= 0) return false;
    return !isBlock(cells.at(block.row, block.column - 1));
}

}  // namespace rules
