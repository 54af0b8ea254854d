// The world of live scene objects: creation, lookup, copying, destruction and survival across
// scene loads. Start with `CreateGameObject`, `Find` and `Destroy`; the `Runtime` owns the one
// scene and runs its callbacks each frame.
//
// Index
//   [SECTION] Creation       CreateGameObject, Instantiate, HoldCreation
//   [SECTION] Lookup         Find, FindWithTag, FindObjectOfType, Index, roots
//   [SECTION] Destruction    Destroy (after the frame), DestroyImmediate, DontDestroyOnLoad
//   [SECTION] Observers      AddListener
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/ISceneListener.h"

namespace Engine {

class Runtime;
class Template;
class Time;
struct TemplateNode;

class Scene {
public:
    explicit Scene(Runtime& runtime);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    const Time& time() const;

    // [SECTION] Creation
    /// A new active object, at the top or under `parent` (keeping zero local placement).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    /// Deep copy of `original` and its children, with every component copied (component types
    /// must be registered with the `ComponentRegistry`, std::logic_error names one that is not).
    /// The copy is placed as the original was, at the top.
    GameObject& Instantiate(const GameObject& original);
    /// ... under `parent`, keeping the original's local placement (or its world placement).
    GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
    /// ... at a world position and rotation, optionally under `parent`.
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    /// A new object tree built from an object template (its one root), placed as the template
    /// says, at the top or under `parent` (local placement). Component types come from the
    /// `ComponentRegistry`; std::invalid_argument names the template, object and component of a
    /// type that is unknown or a field that does not read, and nothing is left behind.
    GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
    /// ... at a world position and rotation, optionally under `parent`. The root is placed
    /// before any component attaches, so bodies and colliders start out where it stands.
    GameObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    /// Every top-level tree of a template (a scene), in order.
    std::vector<GameObject*> InstantiateAll(const Template& scene);

    /// While a hold lives, creation and enable callbacks of new components wait; they run in
    /// order when the last hold ends. The injector uses this so injection precedes `Awake`.
    class CreationHold {
    public:
        explicit CreationHold(Scene& scene);
        ~CreationHold();
        CreationHold(const CreationHold&) = delete;
        CreationHold& operator=(const CreationHold&) = delete;

    private:
        Scene& scene_;
    };
    [[nodiscard]] CreationHold HoldCreation() { return CreationHold(*this); }

    // [SECTION] Lookup
    /// First object of that name in creation order, or nullptr. Inactive objects and objects
    /// waiting for destruction are skipped unless `includeInactive`.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (Eligible(*object, includeInactive)) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& object : objects_) {
            if (Eligible(*object, includeInactive)) {
                object->GetComponents(out);
            }
        }
        return out;
    }
    /// Every T of the scene, kept up to date as components come and go (made on first use):
    /// for lookups made every frame, which then neither search nor allocate.
    template <class T>
    const ComponentIndex<T>& Index() const {
        for (const auto& index : indexes_) {
            if (auto* typed = dynamic_cast<const ComponentIndex<T>*>(index.get())) {
                return *typed;
            }
        }
        auto index = std::make_unique<ComponentIndex<T>>();
        for (const auto& object : objects_) {
            for (const auto& component : object->components()) {
                index->Consider(*component);
            }
        }
        const ComponentIndex<T>& made = *index;
        listeners_.push_back(index.get());
        indexes_.push_back(std::move(index));
        return made;
    }
    /// Top-level objects in creation order.
    std::vector<GameObject*> roots() const;
    /// Live objects, each counted once.
    std::size_t objectCount() const { return objects_.size(); }

    // [SECTION] Destruction
    /// Destroys the object and its children at the end of this frame (after the post-frame
    /// updates). Asking twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys at once: `OnDisable`, `OnDestroy`, listeners, then the memory.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    /// Keeps the object's top-level ancestor (and so the object) across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    bool SurvivesLoad(const GameObject& object) const;

    // [SECTION] Observers
    void AddListener(ISceneListener& listener);
    void RemoveListener(ISceneListener& listener);

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class SceneManager;

    // Frame phases, called by the runtime.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunGui();
    void FlushDestroyed();
    /// Destroys every object not marked to survive (scene switch).
    void DestroyAllButSurvivors();
    /// Destroys every object (engine shutdown).
    void DestroyAll();
    /// Destroys the trees of a scene being left, then whatever their destruction callbacks
    /// created meanwhile (unless marked to survive), until nothing more appears.
    void DestroyLeaving(const std::vector<WeakRef<GameObject>>& leaving);
    /// Hides the trees of `scene` from every lookup, or shows them again: while the next scene is
    /// built and injected beside the one it replaces, a search must find only the new objects.
    void HideFromLookup(const std::vector<WeakRef<GameObject>>& scene, bool hidden);
    /// Destroys the top-level trees `doomed` picks, again while destruction callbacks create more.
    void DestroyRootsWhile(const std::function<bool(const GameObject&)>& doomed);

    // Lifecycle plumbing.
    void OnAttached(Component& component);
    void ActivateBehaviour(Behaviour& behaviour);
    void DeactivateBehaviour(Behaviour& behaviour);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RefreshActive(GameObject& object);
    /// std::logic_error when `node` or `parent` belongs to a tree being destroyed.
    void CheckMovable(const Transform& node, const Transform* parent) const;
    void SetActiveInHierarchy(GameObject& object, bool active);
    void ReleaseHold();
    void DestroyTree(GameObject& object);
    void ForgetBehaviour(Behaviour& behaviour);
    void Compact();
    GameObject& CopyTree(const GameObject& original, Transform* parent);
    GameObject& CopyOrUndo(const GameObject& original, Transform* parent);
    class TemplateBuild;
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject& BuildTree(const TemplateNode& node, Transform* parent, const std::string& path, TemplateBuild& build,
                          const Pose* pose);
    GameObject& BuildOrUndo(const Template& original, const TemplateNode& node, Transform* parent, const Pose* pose);
    /// Destroys the tree of the object created when `created_` was `count`, if it is still there
    /// (what a failed copy or build left behind).
    void UndoCreatedSince(std::uint64_t count);
    static bool Eligible(const GameObject& object, bool includeInactive) {
        return !object.hiddenFromLookup_ &&
               (includeInactive || (object.activeInHierarchy() && !object.destroyPending()));
    }
    using Callback = void (Behaviour::*)();
    void Invoke(Behaviour& behaviour, Callback callback, const char* what);
    void RunPhase(Callback callback, const char* what);
    void NotifyAdded(Component& component);
    void NotifyRemoving(Component& component);

    Runtime& runtime_;
    mutable std::vector<std::unique_ptr<ComponentIndexBase>> indexes_;  // before objects_: they see every removal
    std::list<std::unique_ptr<GameObject>> objects_;  // in creation order; a list, so one goes in O(1)
    std::uint64_t created_ = 0;                       // objects created so far
    std::vector<Behaviour*> behaviours_;       // created behaviours, in creation order; null = gone
    std::vector<Behaviour*> startQueue_;       // enabled since the last start pass, not yet started
    std::vector<WeakRef<Component>> held_;     // attached while a creation hold lives
    std::vector<WeakRef<GameObject>> doomedObjects_;
    std::vector<WeakRef<Component>> doomedComponents_;
    mutable std::vector<ISceneListener*> listeners_;
    int holdDepth_ = 0;
    int iterating_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace Engine
