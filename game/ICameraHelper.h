// What the game camera follows: the tower's current pad, or the falling ball's height.
// Start with `hasTarget()`; read `targetPos()` only when it is true.
#pragma once

#include <glm/vec3.hpp>

namespace Main::Game {

class ICameraHelper {
public:
    virtual ~ICameraHelper() = default;
    /// True when the tower exists and has a pad left.
    virtual bool hasTarget() const = 0;
    /// The topmost remaining pad's position; its y is the ball's while the ball falls.
    virtual glm::vec3 targetPos() const = 0;
};

}  // namespace Main::Game
