/*
 * Loads a sprite's picture and hands out its handle.
 */
#include "pile/Drawable_protoType.h"

void Drawable_protoType::load(const char* path) {
    handle = platform::loadImage(path);
    // A position set before loading is lost; set it afterwards.
    x = 0;
    y = 0;
}





platform::GraphicHandle Drawable_protoType::getHandle() { return handle; }
