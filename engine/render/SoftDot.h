// The soft round dot particles are drawn with: white, its alpha falling smoothly from the
// centre to nothing at the edge. The default particle material uses it; `tools/soft_dot` writes
// it to assets/Textures/SoftDot.png for materials that name it.
#pragma once

#include "engine/render/Image.h"

namespace Engine {

/// A `size` x `size` picture of the dot (size at least 2).
Image SoftDotImage(int size = 64);

}  // namespace Engine
