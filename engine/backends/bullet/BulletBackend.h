// The Bullet backend of the 3D physics world. Start with CreateBulletPhysicsWorld.
// This header includes no Bullet header, so any engine code may create the world.
#pragma once

#include <memory>

#include "engine/physics/IPhysicsWorld.h"

namespace Engine {

/// A new, empty Bullet world with the default gravity, straight down.
std::unique_ptr<IPhysicsWorld> CreateBulletPhysicsWorld();

}  // namespace Engine
