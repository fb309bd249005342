#pragma once
// A drawable that draws a list of other drawables in order.

#include <vector>

#include "draw/Drawable.h"

/// An ordered list of non-owning pointers to drawables, drawn first to last.
/// The group's own `x`, `y` do not move its members. Copying a group copies
/// the pointers as they are; destroying it releases the list only.
class DrawableGroup : public Drawable {
public:
    /// Members in drawing order; the owner keeps them alive and in place.
    /// The same pointer may appear more than once.
    std::vector<Drawable*> members;

    /// Draws the members (calls `drawMembers()`).
    void draw() override;
    /// Calls `draw()` of every member, first to last, depth first for groups.
    virtual void drawMembers();

    /// Appends `member` at the end; no check for null or duplicates.
    void add(Drawable* member);
    /// Removes the first `count` members (-1 stands for 1), keeping the order
    /// of the rest. A count below 0 or above the number of members is a
    /// ProgrammingError, thrown before anything is removed.
    void erase(int count);
};
