// A coloured (optionally textured) rectangle filling its view.
// Start with `AddComponent<UIImage>()` beside a `View`; `color` tints the texture.
#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

class UIImage : public Component {
public:
    glm::vec4 color{1.0f};
    /// None: a plain colour.
    std::shared_ptr<const UiTexture> texture;
};

}  // namespace Engine
