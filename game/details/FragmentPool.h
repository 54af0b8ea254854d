// The flying fragments of broken pads, kept for reuse. Each fragment template has its copies,
// made from its prototype the first time they are needed and handed out again once their flight
// is over, so breaking a pad builds no objects and no materials: a copy comes back placed, its
// parts where the template puts them, still and opaque, and goes idle once all its parts have
// faded out, `lifetime` seconds after its launch at the latest. Start with
// `Launch(pieceName, crash, position, rotation)`.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/WeakRef.h"
#include "engine/render/FadeOut.h"

namespace Engine {
class GameObject;
class Runtime;
class Scene;
class Template;
}  // namespace Engine
namespace Quor::Resource {
class IResourceService;
}

namespace Main::Game::Details {

class PrototypeCache;

class FragmentPool {
public:
    static constexpr const char* kPath = "Prefabs/HelixPieces/";
    static constexpr const char* kCrashSuffix = "_crash";

    /// Copies fade with `fade` (their end hides them) under `budget`, the scene's cap on live
    /// fragments; `runtime` ages them every frame.
    FragmentPool(Engine::Runtime& runtime, Engine::Scene& scene, std::shared_ptr<Quor::Resource::IResourceService> resources,
                 std::shared_ptr<PrototypeCache> prototypes, Engine::FadeSettings fade,
                 std::shared_ptr<Engine::FadeBudget> budget);

    /// A copy of the fragments of the piece named `pieceName` (kPath + name, kCrashSuffix when
    /// `crash`), active at `position` and `rotation` with no parent; none when the resource
    /// service has no such template (looked up once per name).
    Engine::GameObject* Launch(const std::string& pieceName, bool crash, const glm::vec3& position,
                               const glm::quat& rotation);
    /// Pads whose fragments may fly at once: a fever crashes through pads faster than their
    /// fragments fade.
    static constexpr int kPadsInFlight = 3;
    /// Makes copies of the piece's plain and crash fragments, as the tower is built, until each
    /// has enough for kPadsInFlight pads of `perPad` such pieces; the templates load here too.
    void Prepare(const std::string& pieceName, int perPad);
    /// Ages the copies in flight by `seconds`; those faded out or past `lifetime` go idle.
    void Advance(float seconds);

    /// Copies in flight, and made in all.
    int flying() const;
    int made() const;

private:
    struct Copy {
        Engine::WeakRef<Engine::GameObject> root;
        const Engine::GameObject* prototype = nullptr;
        float age = 0.0f;
        bool flying = false;
    };

    const Engine::Template* TemplateOf(const std::string& pieceName, bool crash);
    Copy& IdleCopy(const Engine::Template& fragments);
    Copy& MakeCopy(const Engine::Template& fragments, std::vector<Copy>& copies);
    static void Reset(Engine::GameObject& copy, const Engine::GameObject& prototype);

    Engine::Scene& scene_;
    std::shared_ptr<Quor::Resource::IResourceService> resources_;
    std::shared_ptr<PrototypeCache> prototypes_;
    Engine::FadeSettings fade_;
    std::shared_ptr<Engine::FadeBudget> budget_;
    std::unordered_map<std::string, std::shared_ptr<Engine::Template>> templates_[2];  // plain, crash
    std::unordered_map<const Engine::Template*, std::vector<Copy>> copies_;
    Engine::FrameHook ager_;
};

}  // namespace Main::Game::Details
