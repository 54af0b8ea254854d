// What the game tells those who watch it (the game feel, tests): the outcome the ball resolved
// in a frame, and the fragments of a broken pad set flying. One per game scene; listeners only
// look and never change play. Start with `sigResolved`.
#pragma once

#include "framework/base/Signal.h"
#include "game/details/Ball.h"

namespace Engine {
class GameObject;
}

namespace Main::Game::Details {

class HelixPad;

class GameEvents {
public:
    using Outcome = Ball::CollisionCollector::Result;

    /// After the rules handled the frame's outcome: the ball, the outcome and its pad (none
    /// when there was none; a broken pad is already exploded, and destroyed after the frame).
    Quor::Base::Signal<Ball&, Outcome, HelixPad*> sigResolved;
    /// A piece's fragments, just placed and pushed: the instance and, below it, the parts.
    Quor::Base::Signal<Engine::GameObject&> sigFragments;
};

}  // namespace Main::Game::Details
