/*
 * Builds the headless window, whose size also becomes the global screen size.
 */
#include "engine/window/NullWindow.h"

#include "engine/window/Screen.h"

namespace Engine {

NullWindow::NullWindow(int width, int height) : width_(width), height_(height) {
    Screen::size_set(width, height);
}

}  // namespace Engine
