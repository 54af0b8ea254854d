/*
 * Builds the light afresh from the node's current forward axis.
 */
#include "engine/render/Light.h"

namespace Engine {

Lighting Light::lighting() const {
    return Lighting{transform().forward(), color_, intensity_, ambient_};
}

}  // namespace Engine
