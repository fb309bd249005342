#pragma once
// A bar that shows a value against a maximum as two stretched pictures.

#include "draw/DrawableGroup.h"
#include "draw/Picture.h"
#include "platform/Kit.h"

/// A background picture stretched over the whole bar and a foreground picture
/// stretched over the share `value` / `maximum` of its width, drawn in that
/// order. After `setGraphs` its members point into the bar itself, so from
/// then on it must be neither copied nor moved.
class ProgressBar : public DrawableGroup {
public:
    /// Drawn over the whole bar; first member after `setGraphs`.
    Picture background;
    /// Drawn over the filled share; second member after `setGraphs`.
    Picture foreground;
    /// Length of the full bar in pixels.
    int width = 0;
    /// Thickness of the bar in pixels.
    int height = 0;
    /// The value that fills the whole width; 0 also fills it.
    int maximum = 2;
    /// The value shown; neither validated nor clamped.
    int value = 1;

    /// Lays both pictures out from the current fields and draws the members.
    void draw() override;
    /// Loads both pictures with `loadImage`, background first, then
    /// calls `setGraphs`. A failed load leaves a handle of -1.
    virtual void loadGraphs(const char* backgroundFile, const char* foregroundFile, int width,
                            int height);
    /// Takes both pictures and the size, and makes `background` and
    /// `foreground` the only members, in that order.
    virtual void setGraphs(platform::GraphicHandle backgroundHandle,
                           platform::GraphicHandle foregroundHandle, int width, int height);
    /// Stores the value and the maximum; shown at the next `draw()`.
    virtual void setValue(int value, int maximum);
    /// Same as `setSize`.
    virtual void resize(int width, int height);
    /// Stores the size in pixels.
    virtual void setSize(int width, int height);
};
