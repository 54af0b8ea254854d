// Sample: a ball bouncing on a tower of twenty turning ring pads, in a window. Drag sideways to
// turn the tower; let go and it turns itself so the gap of the pad under the ball comes round.
// Passing a gap breaks the pad into fading fragments; every bounce throws up a few sparks, and
// the ball draws a trail. Run with `ringfall --sample tower` (`--screenshot tower.png
// --frames 260 --size 720x1280` saved docs/tower.png; offscreen when there is no display).
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RingSegmentHull.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Pcg32.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/GameWindow.h"
#include "engine/window/Screen.h"
#include "samples/Sample.h"

namespace {

using namespace Engine;

// [SECTION] Tunables

constexpr int kPadCount = 20;
constexpr int kPiecesPerPad = 12;         // 30 degrees each; the first two are the gap
constexpr float kPieceDegrees = 360.0f / kPiecesPerPad;
constexpr float kPadSpacing = 3.0f;       // world units between pads
constexpr float kInnerRadius = 0.8f;
constexpr float kOuterRadius = 2.4f;
constexpr float kPadThickness = 0.35f;
constexpr float kBallRadius = 0.25f;
constexpr float kBallAngle = 90.0f;       // the ball stands at (0, y, -1.6): in front of the tower
constexpr float kGravity = 30.0f;         // world units per second squared
constexpr float kRebound = 10.0f;         // upward speed after a bounce
constexpr float kDragDegrees = 300.0f;    // tower turn for a drag across the whole screen
constexpr float kAutoTurnSpeed = 80.0f;   // degrees per second while nobody drags
constexpr float kIdleBeforeAutoTurn = 1.0f;
constexpr float kFragmentLife = 1.2f;

const Color kBallColor(1.0f, 0.35f, 0.25f);
const Color kDeathColor(0.15f, 0.12f, 0.2f);

Color PadColor(int pad) {
    // Hue walks from sky blue to pink down the tower; saturation 0.6, value 0.95.
    const float hue = 195.0f + 130.0f * static_cast<float>(pad) / kPadCount;
    const float c = 0.95f * 0.6f;
    const float h = hue / 60.0f;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = 0.95f - c;
    glm::vec3 rgb = h < 4.0f ? glm::vec3(0.0f, x, c) : h < 5.0f ? glm::vec3(x, 0.0f, c) : glm::vec3(c, 0.0f, x);
    rgb += m;
    return Color(rgb.r, rgb.g, rgb.b);
}

std::shared_ptr<Mesh> PieceMesh(int piece) {
    return Meshes::RingSegment({.innerRadius = kInnerRadius, .outerRadius = kOuterRadius,
                                .startAngle = kPieceDegrees * piece, .spanAngle = kPieceDegrees,
                                .thickness = kPadThickness, .facetAngle = 5.0f});
}

// [SECTION] Behaviours

/// Destroys its object once its particle system has died out.
class EffectReaper final : public Behaviour {
protected:
    void LateUpdate() override {
        if (auto* particles = GetComponent<ParticleSystem>(); particles == nullptr || !particles->IsAlive()) {
            scene().Destroy(gameObject());
        }
    }
};

/// A piece of a broken pad: flies out, spins, falls and fades away.
class Fragment final : public Behaviour {
public:
    glm::vec3 velocity{0.0f};
    glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
    float spinSpeed = 0.0f;
    std::shared_ptr<Material> material;

protected:
    void Update() override {
        const float dt = time().deltaTime();
        age_ += dt;
        velocity.y -= kGravity * 0.6f * dt;
        transform().position_set(transform().position() + velocity * dt);
        transform().Rotate(spinAxis, spinSpeed * dt, Space::World);
        Color faded = material->color();
        faded.a = glm::clamp(1.0f - age_ / kFragmentLife, 0.0f, 1.0f);
        material->color_set(faded);
        if (age_ >= kFragmentLife) {
            scene().Destroy(gameObject());
        }
    }

private:
    float age_ = 0.0f;
};

/// Turns the tower by horizontal drag; when left alone it brings the gap under the ball.
class TowerTurner final : public Behaviour {
public:
    /// Local yaw of the pad the ball will meet next, set by the ball.
    float nextPadYaw = 0.0f;

protected:
    void Update() override {
        const Input& input = Input::Current();
        const float dt = time().deltaTime();
        if (input.GetMouseButtonDown(0)) {
            dragStartX_ = input.mousePosition().x;
            dragStartYaw_ = yaw_;
        }
        if (input.GetMouseButton(0)) {
            // Absolute from the start of the drag: dragging back restores the angle.
            yaw_ = dragStartYaw_ + (dragStartX_ - input.mousePosition().x) / Screen::width() * kDragDegrees;
            idle_ = 0.0f;
        } else {
            idle_ += dt;
            if (idle_ > kIdleBeforeAutoTurn) {
                const float gapCentre = nextPadYaw + kPieceDegrees;  // the gap spans pieces 0 and 1
                const float wanted = kBallAngle - gapCentre;
                const float error = std::remainder(wanted - yaw_, 360.0f);
                yaw_ += glm::clamp(error, -kAutoTurnSpeed * dt, kAutoTurnSpeed * dt);
            }
        }
        transform().localEulerAngles_set({0.0f, yaw_, 0.0f});
    }

private:
    float yaw_ = 0.0f;
    float dragStartX_ = 0.0f;
    float dragStartYaw_ = 0.0f;
    float idle_ = 0.0f;
};

/// Sets up a new tower with `BuildTower`; the ball asks for it at the bottom.
void BuildTower(Scene& scene, Transform& tower, std::uint64_t seed);

/// Bounces off pieces, breaks the pad whose gap it falls through, and starts over at the foot.
class Ball final : public Behaviour {
public:
    TowerTurner* turner = nullptr;
    Transform* tower = nullptr;

protected:
    void Start() override { AimAtNextPad(); }

    void OnCollisionEnter(const Collision& collision) override {
        auto* body = GetComponent<RigidBody>();
        if (body->velocity().y > 0.5f) {
            return;  // already on the way up
        }
        body->velocity_set({0.0f, kRebound, 0.0f});
        const bool deadly = collision.gameObject().CompareTag("DeathPiece");
        Sparks(collision.point(), deadly ? kBallColor : Color(1.0f, 0.95f, 0.8f));
    }

    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("PassZone") || GetComponent<RigidBody>()->velocity().y > 0.0f) {
            return;
        }
        Break(other.transform().parent()->gameObject());
        AimAtNextPad();
    }

    void Update() override {
        // Past the last pad: a new tower, the ball back on top.
        if (transform().position().y < -kPadSpacing * kPadCount) {
            BuildTower(scene(), *tower, ++towers_);
            transform().position_set({0.0f, 2.0f, -0.5f * (kInnerRadius + kOuterRadius)});
            GetComponent<RigidBody>()->velocity_set({});
            if (auto* trail = GetComponent<TrailRenderer>()) {
                trail->Clear();
            }
            AimAtNextPad();
        }
    }

private:
    void AimAtNextPad() {
        // The highest pad below the ball is the next one it meets.
        Transform* next = nullptr;
        for (Transform* pad : tower->children()) {
            if (pad->gameObject().destroyPending() || pad->position().y > transform().position().y) {
                continue;
            }
            if (next == nullptr || pad->position().y > next->position().y) {
                next = pad;
            }
        }
        if (next != nullptr) {
            turner->nextPadYaw = next->localEulerAngles().y;
        }
    }

    void Sparks(const glm::vec3& at, const Color& color) {
        auto& effect = scene().CreateGameObject("Sparks");
        effect.SetActive(false);
        effect.transform().position_set(at);
        auto& particles = effect.AddComponent<ParticleSystem>();
        ParticleSettings& settings = particles.settings();
        settings.bursts = {{0.0f, 14}};
        settings.duration = 0.1f;
        settings.shape = ParticleShape::Cone;
        settings.coneAngle = 70.0f;
        settings.startSpeed = {1.5f, 3.5f};
        settings.startSize = {0.06f, 0.14f};
        settings.startLifetime = {0.35f, 0.6f};
        settings.gravityModifier = 0.6f;
        settings.startColor = color;
        settings.seed = static_cast<std::uint64_t>(time().frameCount()) + 1;
        effect.AddComponent<EffectReaper>();
        effect.SetActive(true);
    }

    void Break(GameObject& pad) {
        Pcg32 random(static_cast<std::uint64_t>(time().frameCount()) * 7919u + 3u);
        auto unit = [&random] { return static_cast<float>(random.NextUInt()) / 4294967296.0f; };
        for (Transform* piece : pad.transform().children()) {
            const auto* renderer = piece->gameObject().GetComponent<MeshRenderer>();
            if (renderer == nullptr) {
                continue;
            }
            auto& shard = scene().CreateGameObject("Fragment");
            shard.transform().SetPositionAndRotation(piece->position(), piece->rotation());
            auto material = std::make_shared<Material>(*renderer->material());
            shard.AddComponent<MeshRenderer>(renderer->mesh(), material);
            auto& fragment = shard.AddComponent<Fragment>();
            fragment.material = material;
            // Out from the middle of the piece's arc, a little up, each a bit differently.
            const glm::vec3 centre = piece->TransformPoint(glm::vec3(renderer->mesh()->bounds().center()));
            glm::vec3 outward = centre - pad.transform().position();
            outward.y = 0.0f;
            outward = glm::length(outward) > 1e-4f ? glm::normalize(outward) : glm::vec3(1.0f, 0.0f, 0.0f);
            fragment.velocity = outward * (4.0f + 3.0f * unit()) + glm::vec3(0.0f, 2.0f + 3.0f * unit(), 0.0f);
            fragment.spinAxis = glm::normalize(glm::vec3(unit() - 0.5f, unit() - 0.5f, unit() - 0.5f) + 1e-3f);
            fragment.spinSpeed = 180.0f + 360.0f * unit();
        }
        scene().Destroy(pad);
    }

    std::uint64_t towers_ = 1;
};

/// Follows the ball down, never up, easing toward it.
class FollowCamera final : public Behaviour {
public:
    Transform* ball = nullptr;

protected:
    void LateUpdate() override {
        const float lowest = std::min(ballFloor_, ball->position().y);
        if (ball->position().y > 1.5f && lowest < -kPadSpacing) {
            ballFloor_ = ball->position().y;  // a new tower: back to the top at once
        } else {
            ballFloor_ = lowest;
        }
        const glm::vec3 wanted(0.0f, ballFloor_ + 4.6f, -10.5f);
        const float follow = glm::min(1.0f, 5.0f * time().deltaTime());
        transform().position_set(glm::mix(transform().position(), wanted, follow));
    }

private:
    float ballFloor_ = 0.0f;
};

// [SECTION] Scene

void BuildTower(Scene& scene, Transform& tower, std::uint64_t seed) {
    for (Transform* old : tower.children()) {
        scene.Destroy(old->gameObject());
    }
    Pcg32 random(seed);
    auto shared = std::make_shared<std::vector<std::shared_ptr<Mesh>>>();
    for (int piece = 0; piece < kPiecesPerPad; ++piece) {
        shared->push_back(PieceMesh(piece));
    }
    const auto death = Material::Lit(kDeathColor);
    for (int p = 0; p < kPadCount; ++p) {
        auto& pad = scene.CreateGameObject(fmt::format("Pad{0}", p), &tower);
        pad.transform().localPosition_set({0.0f, -kPadSpacing * static_cast<float>(p), 0.0f});
        // The first pad turns its gap away from the ball so the first bounces land.
        const float yaw = p == 0 ? 200.0f : static_cast<float>(random.Bounded(kPiecesPerPad)) * kPieceDegrees;
        pad.transform().localEulerAngles_set({0.0f, yaw, 0.0f});
        pad.AddComponent<RigidBody>().isKinematic_set(true);
        const auto safe = Material::Lit(PadColor(p));
        const int deadly = p == 0 ? -1 : 3 + static_cast<int>(random.Bounded(kPiecesPerPad - 4));
        for (int piece = 1; piece < kPiecesPerPad; ++piece) {
            auto& part = scene.CreateGameObject(fmt::format("Piece{0}", piece), &pad.transform());
            auto& hull = part.AddComponent<ConvexCollider>();
            if (piece == 1) {
                // The gap: pieces 0 and 1 together, a trigger to fall through, not drawn.
                part.tag_set("PassZone");
                hull.points_set(RingSegmentHull(kInnerRadius, kOuterRadius, kPadThickness, 0.0f, 2.0f * kPieceDegrees));
                hull.isTrigger_set(true);
                continue;
            }
            const bool isDeadly = piece == deadly;
            part.tag_set(isDeadly ? "DeathPiece" : "SafePiece");
            hull.points_set(RingSegmentHull(kInnerRadius, kOuterRadius, kPadThickness, kPieceDegrees * piece,
                                            kPieceDegrees * (piece + 1)));
            part.AddComponent<MeshRenderer>((*shared)[piece], isDeadly ? death : safe);
        }
    }
}

int Run(const Samples::SampleArgs& args) {
    Runtime runtime;
    runtime.time().fixedDeltaTime_set(1.0f / 60.0f);
    PhysicsSystem::Of(runtime).world().gravity_set({0.0f, -kGravity, 0.0f});

    GameWindow window(runtime, args.WindowSettings("Ringfall - tower sample"));
    Scene& scene = runtime.scene();

    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.tag_set(Camera::kMainCameraTag);
    cameraObject.transform().position_set({0.0f, 4.6f, -10.5f});
    cameraObject.transform().rotation_set(glm::angleAxis(glm::radians(24.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView_set(55.0f);
    camera.background_set({Color(0.98f, 0.78f, 0.62f), Color(0.55f, 0.42f, 0.72f)});

    auto& sun = scene.CreateGameObject("Sun");
    sun.transform().localEulerAngles_set({55.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.intensity_set(0.75f);
    light.ambient_set(Color(0.45f, 0.42f, 0.5f));

    auto& pole = scene.CreateGameObject("Pole");
    const float height = kPadSpacing * (kPadCount + 1);
    pole.transform().position_set({0.0f, -height * 0.5f + 1.0f, 0.0f});
    pole.AddComponent<MeshRenderer>(
        Meshes::RingSegment({.innerRadius = 0.0f, .outerRadius = 0.6f, .spanAngle = 360.0f, .thickness = height}),
        Material::Lit(Color(0.96f, 0.94f, 0.9f)));

    auto& tower = scene.CreateGameObject("Tower");
    auto& turner = tower.AddComponent<TowerTurner>();
    BuildTower(scene, tower.transform(), 1);

    auto& ballObject = scene.CreateGameObject("Ball");
    ballObject.SetActive(false);
    ballObject.transform().position_set({0.0f, 2.0f, -0.5f * (kInnerRadius + kOuterRadius)});
    ballObject.AddComponent<MeshRenderer>(Meshes::Sphere(kBallRadius, 32, 20), Material::Lit(kBallColor));
    ballObject.AddComponent<RigidBody>();
    ballObject.AddComponent<SphereCollider>().radius_set(kBallRadius);
    auto& trail = ballObject.AddComponent<TrailRenderer>();
    trail.time_set(0.35f);
    trail.startWidth_set(kBallRadius * 1.6f);
    trail.startColor_set(Color(1.0f, 0.6f, 0.5f, 0.8f));
    trail.endColor_set(Color(1.0f, 0.9f, 0.8f, 0.0f));
    auto& ball = ballObject.AddComponent<Ball>();
    ball.turner = &turner;
    ball.tower = &tower.transform();
    ballObject.SetActive(true);

    cameraObject.AddComponent<FollowCamera>().ball = &ballObject.transform();

    if (window.headless()) {
        fmt::print("tower sample: headless; {0} frames\n", args.frames > 0 ? args.frames : 600);
        if (args.frames == 0) {
            runtime.RunFrames(600, 1.0f / 60.0f);
            return 0;
        }
    }
    return window.Run();
}

}  // namespace

static const bool registered = Samples::Register("tower", "a ball bouncing on a turning tower of ring pads", &Run);
