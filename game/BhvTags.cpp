/*
 * Gives the two layers their names, and leaves alone a name that is already defined.
 */
#include "game/BhvTags.h"

#include "engine/core/Layers.h"

namespace Main::Game {

void BhvLayers::Define() {
    if (Engine::Layers::NameToLayer("Pad") < 0) Engine::Layers::Define(PadLayer, "Pad");
    if (Engine::Layers::NameToLayer("Ball") < 0) Engine::Layers::Define(BallLayer, "Ball");
}

}  // namespace Main::Game
