/*
 * Refuses to read pixels with an exception, because frames are only counted here.
 */
#include "engine/render/NullRenderer.h"

#include <stdexcept>

namespace Engine {

Image NullRenderer::ReadPixels() {
    throw std::logic_error("the headless renderer draws no pixels to read; run with a window or SDL_VIDEODRIVER=offscreen");
}

}  // namespace Engine
