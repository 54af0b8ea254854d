#include "bench/support/BareBulletTower.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <deque>

struct BareBulletTower::World {
    struct Ring {
        std::vector<std::unique_ptr<btConvexHullShape>> hulls;
        std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
        std::unique_ptr<btDefaultMotionState> state;
        std::unique_ptr<btRigidBody> body;
        float height = 0.0f;
        btQuaternion rotation;
    };
    struct Body {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
    };

    World() : dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration) {}
    ~World() {
        for (auto& flyer : flyers) dynamics.removeRigidBody(flyer.body.get());
        for (auto& ball : balls) dynamics.removeRigidBody(ball.body.get());
        for (auto& ring : rings) dynamics.removeRigidBody(ring.body.get());
    }

    Body Dynamic(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        shape->calculateLocalInertia(1.0f, inertia);
        Body made{std::move(shape), nullptr};
        made.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, made.shape.get(), inertia));
        made.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        dynamics.addRigidBody(made.body.get());
        return made;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    std::vector<Ring> rings;
    std::vector<Body> balls;
    std::deque<Body> flyers;
    btScalar angle = 0.0f;
};

BareBulletTower::BareBulletTower(float gravity) : world_(std::make_unique<World>()) {
    world_->dynamics.setGravity(btVector3(0.0f, -gravity, 0.0f));
}

BareBulletTower::~BareBulletTower() = default;

void BareBulletTower::AddRing(const std::vector<std::vector<glm::vec3>>& hulls, float height, const glm::quat& rotation) {
    World::Ring ring;
    for (const auto& points : hulls) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : points) {
            hull->addPoint(btVector3(p.x, p.y, p.z), false);
        }
        hull->recalcLocalAabb();
        ring.compound->addChildShape(btTransform::getIdentity(), hull.get());
        ring.hulls.push_back(std::move(hull));
    }
    ring.height = height;
    ring.rotation = btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w);
    ring.state = std::make_unique<btDefaultMotionState>(btTransform(ring.rotation, btVector3(0.0f, height, 0.0f)));
    ring.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, ring.state.get(), ring.compound.get()));
    ring.body->setCollisionFlags(ring.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    ring.body->setActivationState(DISABLE_DEACTIVATION);
    world_->dynamics.addRigidBody(ring.body.get());
    world_->rings.push_back(std::move(ring));
}

void BareBulletTower::AddBall(const glm::vec3& at, float radius) {
    world_->balls.push_back(world_->Dynamic(std::make_unique<btSphereShape>(radius), at));
}

void BareBulletTower::KeepFlyers(std::size_t count, const glm::vec3& at) {
    while (world_->flyers.size() > count) {
        world_->dynamics.removeRigidBody(world_->flyers.front().body.get());
        world_->flyers.pop_front();
    }
    while (world_->flyers.size() < count) {
        World::Body flyer = world_->Dynamic(std::make_unique<btEmptyShape>(), at);
        const float turn = static_cast<float>(world_->flyers.size()) * 0.5f;
        flyer.body->setLinearVelocity(btVector3(4.0f * std::cos(turn), 3.0f, 4.0f * std::sin(turn)));
        flyer.body->setAngularVelocity(btVector3(1.0f, 2.0f, 0.5f));
        world_->flyers.push_back(std::move(flyer));
    }
}

std::size_t BareBulletTower::flyers() const { return world_->flyers.size(); }

void BareBulletTower::Step(float degrees, float seconds) {
    world_->angle += btRadians(degrees);
    const btQuaternion turn(btVector3(0.0f, 1.0f, 0.0f), world_->angle);
    for (auto& ring : world_->rings) {
        ring.state->setWorldTransform(btTransform(turn * ring.rotation, btVector3(0.0f, ring.height, 0.0f)));
    }
    world_->dynamics.stepSimulation(seconds, 0, seconds);
}
