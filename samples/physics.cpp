// Sample: a ball drops on a turning ring of twelve convex pieces, one of them the gap's pass
// volume, bounces on the safe pieces, drops through the gap and stops on the floor below.
// Every contact is printed. Run with `ringfall --sample physics --headless [--frames N]`.
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RingSegmentHull.h"
#include "engine/physics/SphereCollider.h"
#include "samples/Sample.h"

namespace {

using namespace Engine;

constexpr float kRebound = 12.0f;        // metres per second, straight up after a bounce
constexpr float kTurnDegrees = 75.0f;    // ring turn, degrees per second
constexpr int kDefaultFrames = 600;      // ten seconds at 60 frames per second

/// Turns its node about the vertical axis every frame; the kinematic body follows.
class Turner final : public Behaviour {
protected:
    void Update() override { transform().Rotate(glm::vec3(0, 1, 0), kTurnDegrees * time().deltaTime(), Space::World); }
};

/// Prints what the ball touches and bounces it straight up off solid pieces.
class BallReporter final : public Behaviour {
protected:
    void OnCollisionEnter(const Collision& collision) override {
        Print("collision", collision.collider());
        auto* body = GetComponent<RigidBody>();
        if (collision.gameObject().CompareTag("SafePiece")) {
            body->velocity_set({0.0f, kRebound, 0.0f});
        } else if (collision.gameObject().CompareTag("ExitZone")) {
            body->velocity_set({});  // the run is over: the ball stays where it landed
            body->angularVelocity_set({});
        }
    }
    void OnTriggerEnter(Collider& other) override { Print("trigger", other); }

private:
    void Print(const char* kind, const Collider& other) const {
        const glm::vec3 at = transform().position();
        fmt::print("t={0:.2f}s {1:<9} ball at ({2:.2f}, {3:.2f}, {4:.2f}) touched {5} [{6}]\n", time().time(), kind,
                   at.x, at.y, at.z, other.name(), other.tag());
    }
};

void BuildRing(Scene& scene) {
    auto& ring = scene.CreateGameObject("Ring");
    ring.AddComponent<RigidBody>().isKinematic_set(true);
    ring.AddComponent<Turner>();
    for (int i = 0; i < 12; ++i) {
        const bool gap = i == 0;
        auto& piece = scene.CreateGameObject(gap ? "Gap" : fmt::format("Piece{0}", i), &ring.transform());
        piece.tag_set(gap ? "PassZone" : "SafePiece");
        auto& hull = piece.AddComponent<ConvexCollider>();
        hull.points_set(RingSegmentHull(1.0f, 3.0f, 0.5f, 30.0f * i, 30.0f * (i + 1)));
        hull.isTrigger_set(gap);
    }
}

int Run(const Samples::SampleArgs& args) {
    Runtime runtime;
    runtime.time().fixedDeltaTime_set(1.0f / 60.0f);
    PhysicsSystem::Of(runtime).world().gravity_set({0.0f, -30.0f, 0.0f});
    if (!args.headless) {
        fmt::print("physics sample: no window of its own; running as with --headless\n");
    }
    BuildRing(runtime.scene());

    auto& floor = runtime.scene().CreateGameObject("Floor");
    floor.tag_set("ExitZone");
    floor.transform().position_set({0.0f, -6.0f, 0.0f});
    floor.AddComponent<BoxCollider>().size_set({10.0f, 0.5f, 10.0f});

    auto& ball = runtime.scene().CreateGameObject("Ball");
    // Dropped over the ring where the third bounce meets the middle of the gap.
    const float start = glm::radians(166.5f);
    ball.transform().position_set({2.0f * std::cos(start), 3.0f, -2.0f * std::sin(start)});
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>().radius_set(0.3f);
    ball.AddComponent<BallReporter>();

    const int frames = args.frames > 0 ? args.frames : kDefaultFrames;
    runtime.RunFrames(frames, 1.0f / 60.0f);
    const glm::vec3 end = ball.transform().position();
    fmt::print("after {0} frames the ball rests at ({1:.2f}, {2:.2f}, {3:.2f})\n", frames, end.x, end.y, end.z);
    return 0;
}

}  // namespace

static const bool registered = Samples::Register("physics", "a ball on a turning ring of twelve convex pieces", &Run);
