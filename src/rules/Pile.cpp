#include "rules/Pile.h"

#include <utility>

namespace rules {

void Pile::reset(FieldSize size) {
    cells_.reset(size, Cell{});
    count_ = 0;
    nextArrival_ = 0;
    frameCounter = 0;
    overflow = false;
}

void Pile::take(int row, int column, int kind) {
    Cell& cell = cells_.at(row, column);
    cell.kind = kind;
    cell.arrival = nextArrival_++;
    ++count_;
}

void Pile::clear(int row, int column) {
    cells_.at(row, column) = Cell{};
    --count_;
}

void Pile::addBlocks(const std::array<Block, 4>& landed) {
    // The falling piece never looks at its own cells, so a pile block can
    // fall into one of them; when that piece locks, one of its blocks would
    // share a cell with the pile block. Each such block moves to the nearest
    // free cell above it in its column instead. In play that cell exists
    // below the bench rows: the pile blocks that fell into the piece left
    // free cells at the top of their stack, and no pile block is ever left in
    // rows 0 and 1. Looking below, and dropping a block when its column is
    // full, only keep the rule for hand-overs that play never makes.
    //
    // The blocks take their cells bottom row first: when both blocks of a
    // piece column are pushed up, the lower one takes the lower free cell and
    // the upper one goes on above it, so the column keeps the piece's colour
    // order. Blocks of one row keep their list order, so of two blocks handed
    // over for one cell the earlier one keeps it. They arrive in list order.
    // A stable insertion sort by row, bottom first: four entries, and no
    // buffer on the heap as std::stable_sort would take.
    std::array<std::size_t, 4> order = {0, 1, 2, 3};
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (std::size_t k = i; k > 0 && landed[order[k - 1]].row < landed[order[k]].row; --k) {
            std::swap(order[k - 1], order[k]);
        }
    }
    std::array<int, 4> rows{};
    for (const std::size_t i : order) {
        const Block& block = landed[i];
        rows[i] = freeRowNear(block.column, block.row);
        // Claims the cell for the blocks placed after this one.
        if (rows[i] >= 0) cells_.at(rows[i], block.column).kind = block.kind;
    }
    for (std::size_t i = 0; i < landed.size(); ++i) {
        if (rows[i] < 0) continue;
        cells_.at(rows[i], landed[i].column) = Cell{};
        take(rows[i], landed[i].column, landed[i].kind);
    }
}

int Pile::freeRowNear(int column, int row) const {
    const auto isFree = [&](int r) { return cells_.at(r, column).kind == Empty; };
    if (isFree(row)) return row;
    for (int r = row - 1; r >= 0; --r) {
        if (isFree(r)) return r;
    }
    for (int r = row + 1; r < cells_.rows(); ++r) {
        if (isFree(r)) return r;
    }
    return -1;
}

int Pile::gravityStep() {
    const int t = frameCounter;
    frameCounter = t + 1;
    if (t % kGravityPeriod != 0) return -1;

    // A block drops when any cell below it in its column is free, that is
    // when the lowest free cell of its column lies below it. Every block is
    // judged against the pile as it stood before the step, so a block and
    // the one below it drop together: the column above its lowest free cell
    // moves down one row as a whole.
    int moved = 0;
    for (int c = 0; c < cells_.columns(); ++c) {
        int lowestFree = cells_.rows() - 1;
        while (lowestFree >= 0 && cells_.at(lowestFree, c).kind != Empty) --lowestFree;
        for (int r = lowestFree; r > 0; --r) {
            const Cell above = cells_.at(r - 1, c);
            if (above.kind != Empty) ++moved;
            cells_.at(r, c) = above;
        }
        if (lowestFree > 0) cells_.at(0, c) = Cell{};
    }
    if (frameCounter > kCounterWrap) frameCounter = 0;
    return moved;
}

bool Pile::oneFamily(int row, int column) const {
    const CellKind family = colourFamily(kindAt(row, column));
    return family != Empty && colourFamily(kindAt(row - 1, column)) == family &&
           colourFamily(kindAt(row, column - 1)) == family && colourFamily(kindAt(row - 1, column - 1)) == family;
}

int Pile::markSquares() {
    // Each window is named by its lower-right cell and reaches up and to the
    // left; windows marked earlier in the scan are seen as they are then.
    int squares = 0;
    for (int r = 1; r < cells_.rows(); ++r) {
        for (int c = 1; c < cells_.columns(); ++c) {
            if (!oneFamily(r, c)) continue;
            bool changed = false;
            for (const auto& [row, column] : {std::pair{r, c}, {r - 1, c}, {r, c - 1}, {r - 1, c - 1}}) {
                int& kind = cells_.at(row, column).kind;
                changed = changed || kind != markedKind(kind);
                kind = markedKind(kind);
            }
            squares += changed;
        }
    }
    return squares;
}

bool Pile::columnHasMarked(int column) const {
    if (column < 0 || column >= cells_.columns()) return false;
    for (int r = 0; r < cells_.rows(); ++r) {
        if (isMarked(kindAt(r, column))) return true;
    }
    return false;
}

int Pile::markedGroupAt(int column, CellMask& group) const {
    // Walks left through adjacent columns that hold marks; the first column
    // without marks ends the group. The walk stops at column 0 and never
    // wraps to the last column.
    int count = 0;
    for (int c = column; c >= 0; --c) {
        int inColumn = 0;
        for (int r = 0; r < cells_.rows(); ++r) {
            if (!isMarked(kindAt(r, c))) continue;
            group.add(r, c);
            ++inColumn;
        }
        if (inColumn == 0) break;
        count += inColumn;
    }
    return count;
}

int Pile::eraseAtLine(int column, CellMask& erased) {
    // A group of marked columns vanishes only when the line stands on its
    // right edge; the last column has nothing to its right.
    if (column != cells_.columns() - 1 && columnHasMarked(column + 1)) return 0;

    CellMask group;
    const int count = markedGroupAt(column, group);
    // The group's columns end at the first one without any of its cells.
    for (int c = column, left = count; c >= 0 && left > 0; --c) {
        for (int r = 0; r < cells_.rows(); ++r) {
            if (!group.has(r, c)) continue;
            clear(r, c);
            erased.add(r, c);
            --left;
        }
    }
    return count;
}

bool Pile::removeTopRows() {
    int removed = 0;
    for (int r = 0; r < kBenchRows && r < cells_.rows(); ++r) {
        for (int c = 0; c < cells_.columns(); ++c) {
            if (kindAt(r, c) == Empty) continue;
            clear(r, c);
            ++removed;
        }
    }
    if (removed >= kOverflowCount) overflow = true;
    return overflow;
}

void Pile::writeInto(Grid<int>& cells) const {
    for (int r = 0; r < cells_.rows(); ++r) {
        for (int c = 0; c < cells_.columns(); ++c) {
            const int kind = kindAt(r, c);
            if (kind != Empty) cells.at(r, c) = kind;
        }
    }
}

void Pile::listBlocks(BlockList& list) const {
    list.count = 0;
    // Only the first `list.count` entries are written, and only those read.
    std::array<std::uint32_t, kCapacity> arrivals;
    for (int r = 0; r < cells_.rows(); ++r) {
        for (int c = 0; c < cells_.columns(); ++c) {
            const Cell& cell = cells_.at(r, c);
            if (cell.kind == Empty) continue;
            arrivals[list.count] = cell.arrival;
            list.blocks[list.count++] = Block{cell.kind, c, r};
        }
    }
    // Insertion sort by arrival: the cells come out row by row, and a pile
    // is mostly in arrival order from the bottom up, so this stays short.
    for (std::size_t i = 1; i < list.count; ++i) {
        const Block block = list.blocks[i];
        const std::uint32_t arrival = arrivals[i];
        std::size_t k = i;
        for (; k > 0 && arrivals[k - 1] > arrival; --k) {
            list.blocks[k] = list.blocks[k - 1];
            arrivals[k] = arrivals[k - 1];
        }
        list.blocks[k] = block;
        arrivals[k] = arrival;
    }
}

}  // namespace rules
