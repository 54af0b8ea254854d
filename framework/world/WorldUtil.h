// Events to scene objects, lists, groups and areas, and destruction of behaviours.
// Start with `SendEvent` and `Destroy`.
#pragma once

namespace Quor::World {

class BaseBehaviour;

class WorldUtil {
public:
    /// Destroys the behaviour's scene object after the frame; nothing for none.
    static void Destroy(BaseBehaviour* bhv);
};

}  // namespace Quor::World
