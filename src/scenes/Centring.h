#pragma once
// Placing a picture in the middle of the window.

#include "draw/Picture.h"

/// Moves `picture` so that it stands centred in the window's client area. A
/// picture that failed to load counts as 0 x 0, so its fallback text starts
/// at the window's centre.
void centreInWindow(Picture& picture);
