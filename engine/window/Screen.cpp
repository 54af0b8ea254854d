/*
 * Keeps one process-wide screen size; both values are checked before either is stored, so a throw
 * changes nothing.
 */
#include "engine/window/Screen.h"

#include <stdexcept>

namespace Engine {

void Screen::size_set(int width, int height) {
    if (width <= 0) {
        throw std::invalid_argument("width");
    }
    if (height <= 0) {
        throw std::invalid_argument("height");
    }
    width_ = width;
    height_ = height;
}

}  // namespace Engine
