/*
 * Centres a picture from the window's and the image's current sizes.
 */
#include "scenes/Centring.h"

#include "platform/Kit.h"

void centreInWindow(Picture& picture) {
    int windowWidth = 0;
    int windowHeight = 0;
    platform::windowClientSize(windowWidth, windowHeight);
    int width = 0;
    int height = 0;
    platform::imageSize(picture.handle, width, height);
    // Each half is truncated separately: widths 641 and 100 give 320 - 50 = 270.
    picture.x = windowWidth / 2 - width / 2;
    picture.y = windowHeight / 2 - height / 2;
}
