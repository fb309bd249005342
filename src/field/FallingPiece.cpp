#include "field/FallingPiece.h"

#include <array>
#include <cstddef>


int FallingPiece::spawnColumn = 0;
std::vector<std::vector<int>> FallingPiece::piecePresets;

namespace {

/// Updates a new piece waits in the bench before its normal fall may begin;
/// also the rest a piece still in row 0 gets before it locks, so a piece that
/// lands at once on a high pile does not lock before the player saw it.
constexpr int kBenchWait = 115;
/// Updates a piece below row 0 rests before it locks.
constexpr int kLockDelay = 20;
/// Hold count from which a held Left or Right repeats, and the repeat period.
constexpr int kRepeatStart = 10;
constexpr int kRepeatPeriod = 3;

/// Preset picked by each roll of randomInt(15): weights 4, 1, 1, 2, 4, 4.
constexpr std::array<int, 16> kPresetForRoll = {0, 0, 0, 0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};

/// Kind of the cell at (`row`, `column`); an index outside the grid ends the
/// program.
int cellAt(const CellGrid& cells, int row, int column) {
    return cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

/// Whether a sideways key held for `held` updates moves the piece this update:
/// on the press, then on 10, 13, 16, ...
bool sidewaysFires(int held) {
    return held == 1 || (held >= kRepeatStart && held % kRepeatPeriod == 1);
}

/// Whether `block` sits on the bottom row or on a block of `cells`.
bool restsOn(const CellGrid& cells, const Block& block) {
    const int lastRow = static_cast<int>(cells.size()) - 1;
    return block.row >= lastRow || isBlock(cellAt(cells, block.row + 1, block.column));
}

}  // namespace

void FallingPiece::setUp(FieldSize fieldSize) {
    landSound = platform::loadSound("Data/land.wav");
    landed = false;
    landTimer = 0;
    spawnColumn = fieldSize.columns / 2;
    blocks.clear();
    // Block order: top-left, top-right, bottom-right, bottom-left.
    piecePresets = {
        {Blue, Blue, White, White},  // blue row over a white row
        {Blue, Blue, Blue, Blue},
        {White, White, White, White},
        {Blue, White, Blue, White},  // blue on one diagonal, white on the other
        {Blue, Blue, Blue, White},
        {Blue, White, White, White},
    };
}

int FallingPiece::randomPreset() { return presetForRoll(platform::randomInt(15)); }

int FallingPiece::presetForRoll(int roll) { return kPresetForRoll.at(static_cast<std::size_t>(roll)); }

void FallingPiece::spawn(int preset, int interval) {
    column = spawnColumn;
    row = 0;
    fallInterval = interval;
    frameCount = 0;
    landTimer = 0;
    landed = false;
    fastDrop = false;
    // Allocates only for the first piece; later pieces reuse the four entries
    // and keep the positions the last draw gave them.
    blocks.resize(4);
    const std::vector<int>& kinds = piecePresets.at(static_cast<std::size_t>(preset));
    for (std::size_t i = 0; i < 4; ++i) blocks.at(i).kind = kinds.at(i);
    // A random quarter-turn count, so a preset's colours can start in any corner.
    const int turns = platform::randomInt(3);
    for (int i = 0; i < turns; ++i) turn();
}

void FallingPiece::turn() {
    const int topLeft = blocks.at(0).kind;
    blocks.at(0).kind = blocks.at(1).kind;
    blocks.at(1).kind = blocks.at(2).kind;
    blocks.at(2).kind = blocks.at(3).kind;
    blocks.at(3).kind = topLeft;
}

void FallingPiece::update(CellGrid& cells) {
    if (landed) {
        landTimer += 1;
        // A fast-dropped piece locks on the first update after it lands.
        if (fastDrop) landTimer = fallInterval + kBenchWait;
    }
    frameCount += 1;
    keyHold.update();

    // Both sideways tests read the positions the blocks had when this update
    // began (`place` runs only below), so Right and Left together cancel out.
    if (canMoveRight(cells, blocks.at(1)) && canMoveRight(cells, blocks.at(2)) && !fastDrop &&
        sidewaysFires(keyHold[platform::GameKey::Right])) {
        column += 1;
    }
    if (canMoveLeft(cells, blocks.at(0)) && canMoveLeft(cells, blocks.at(3)) && !fastDrop &&
        sidewaysFires(keyHold[platform::GameKey::Left])) {
        column -= 1;
    }
    if (keyHold[platform::GameKey::Drop] == 1) fastDrop = true;
    if (keyHold[platform::GameKey::TurnLeft] == 1) turn();
    if (keyHold[platform::GameKey::TurnRight] == 1) {
        // Three counter-clockwise quarter turns make one clockwise.
        turn();
        turn();
        turn();
    }
    place(cells);

    if (restsOn(cells, blocks.at(2)) || restsOn(cells, blocks.at(3))) {
        landed = true;
    } else {
        landed = false;
        landTimer = 0;
    }

    // The normal fall waits out the bench time; the fast fall goes every
    // second update. The first needs an odd count, so they never coincide.
    if (!landed) {
        if (frameCount % fallInterval == 1 && frameCount >= kBenchWait) row += 1;
        if (fastDrop && frameCount % 2 == 0) row += 1;
    }
    if (row == 0) spawnColumn = column;
}

void FallingPiece::place(CellGrid& cells) {
    Block& topLeft = blocks.at(0);
    Block& topRight = blocks.at(1);
    Block& bottomRight = blocks.at(2);
    Block& bottomLeft = blocks.at(3);
    topLeft.column = column;
    topLeft.row = row;
    topRight.column = column + 1;
    topRight.row = row;
    bottomRight.column = column + 1;
    bottomRight.row = row + 1;
    bottomLeft.column = column;
    bottomLeft.row = row + 1;
    for (std::size_t i = 0; i < 4; ++i) {
        const Block& block = blocks.at(i);
        cells.at(static_cast<std::size_t>(block.row)).at(static_cast<std::size_t>(block.column)) = block.kind;
    }
}

LockedBlocks FallingPiece::takeLocked() {
    const int threshold = row == 0 ? kBenchWait : kLockDelay;
    LockedBlocks locked;
    if (!landed || landTimer <= threshold) return locked;
    for (std::size_t i = 0; i < 4; ++i) locked.push(blocks.at(i));
    platform::playSound(landSound, platform::PlayMode::Once);
    spawn(randomPreset(), kFallInterval);
    return locked;
}

bool FallingPiece::canMoveRight(const CellGrid& cells, const Block& block) {
    const int lastColumn = static_cast<int>(cells.at(0).size()) - 1;
    if (block.column >= lastColumn) return false;
    return !isBlock(cellAt(cells, block.row, block.column + 1));
}

bool FallingPiece::canMoveLeft(const CellGrid& cells, const Block& block) {
    if (block.column <= 0) return false;
    return !isBlock(cellAt(cells, block.row, block.column - 1));
}
