#include "draw/DrawableGroup.h"

#include "core/ProgrammingError.h"

void DrawableGroup::draw() { drawMembers(); }

void DrawableGroup::drawMembers() {
    // The count is taken once: drawing never changes a list, and if it did
    // the checked access below would stop rather than read past the end.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) members.at(i)->draw();
}

void DrawableGroup::add(Drawable* member) { members.push_back(member); }

void DrawableGroup::erase(int count) {
    if (count == -1) count = 1;
    if (count < 0 || static_cast<std::size_t>(count) > members.size()) {
        throw ProgrammingError(
            "DrawableGroup::eraseより、プログラマーの方へ。\n"
            "削除しようとした要素はありません。\n\n"
            "(ヾﾉ･∀･`)ﾅｲﾅｲ");
    }
    members.erase(members.begin(), members.begin() + count);
}
