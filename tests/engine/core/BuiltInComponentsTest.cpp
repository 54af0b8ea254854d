/*
 * Checks that registering the built-ins gives an empty registry a fixed list of component type
 * names, and that the shared registry holds the same names.
 */
#include "engine/core/BuiltInComponents.h"

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"

namespace {

// Templates and scenes name these before any facility code has run.
constexpr const char* kBuiltIns[] = {
    "RigidBody", "SphereCollider", "BoxCollider", "ConvexCollider", "CircleCollider2D", "BoxCollider2D",
    "PolygonCollider2D", "MeshRenderer", "SpriteRenderer", "TrailRenderer", "ParticleSystem", "Camera",
    "Light", "View", "UIText", "UIImage", "UIButton", "EventTrigger", "Canvas", "UIParticleEffect",
    "ViewSwitcher", "ViewAnimation"};

TEST(BuiltInComponents, AFreshRegistryKnowsEveryBuiltInTypeAndTheSharedOneStartsWithThem) {
    Engine::ComponentRegistry fresh;
    Engine::RegisterBuiltInComponents(fresh);
    for (const char* type : kBuiltIns) {
        EXPECT_TRUE(fresh.Contains(type)) << type;
        // Nothing in this test registers into the shared registry, so it has to have the types by
        // the time it is first asked.
        EXPECT_TRUE(Engine::ComponentRegistry::Shared().Contains(type)) << type;
    }
}

}  // namespace
