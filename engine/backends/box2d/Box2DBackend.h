// The Box2D backend of the 2D query world. Start with CreateBox2DPhysicsWorld.
// This header includes no Box2D header, so any engine code may create the world.
#pragma once

#include <memory>

#include "engine/physics/IPhysicsWorld2D.h"

namespace Engine {

/// A new, empty Box2D query world.
std::unique_ptr<IPhysicsWorld2D> CreateBox2DPhysicsWorld();

}  // namespace Engine
