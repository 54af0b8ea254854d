// The window's icon, drawn in code: three ring pads stacked round a pole, a gap in each, and
// the red ball falling through. Start with `MakeWindowIcon(64)`.
#pragma once

#include "engine/render/Image.h"

namespace Main::App::Details {

/// A square RGBA icon of `size` pixels (transparent outside the drawing).
Engine::Image MakeWindowIcon(int size);

}  // namespace Main::App::Details
