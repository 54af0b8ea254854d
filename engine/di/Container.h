// The dependency-injection container: bindings of a type to a single (built on first request,
// shared), an existing instance or a factory; child containers that see their parent; injection
// of existing objects and of new scene objects before their creation callbacks.
// Start with `BindSingle`, `Resolve` and `InstantiatePrefab`.
//
//   Engine::Container app;
//   app.BindSingle<IAudio>([](Engine::Container& c) { return std::make_shared<Audio>(c.Resolve<Settings>()); });
//   app.BindAlias<IAudioControl, IAudio>();              // one object answers both
//   Engine::Container scene(app);                        // sees every binding of `app`
//   auto audio = scene.Resolve<IAudio>();
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "engine/di/IInjectable.h"

namespace Engine {

/// Marks the container's own errors: their message already carries the chain of bindings
/// being built ("building IAdsService → AdsSetting → AppConfig: nothing is bound").
class ContainerError {
public:
    virtual ~ContainerError() = default;
};
/// No binding answers a requested type (the message names it and the chain that asked).
class ResolveError : public std::out_of_range, public ContainerError {
public:
    using std::out_of_range::out_of_range;
};
/// A single that needs itself: the message shows the whole cycle ("A → B → A").
class CycleError : public std::logic_error, public ContainerError {
public:
    using std::logic_error::logic_error;
};
/// A factory or an injection operation failed: the chain, then the failure's own text; the
/// original exception is nested (`std::rethrow_if_nested`).
class BuildError : public std::runtime_error, public ContainerError {
public:
    using std::runtime_error::runtime_error;
};

/// Readable name of a type, for messages.
std::string TypeName(const std::type_info& type);

class Container;
/// The container behind `link`; std::logic_error naming `holder` once it is gone (its scene
/// ended). For objects that keep a container past the call that handed it to them.
Container& ReachContainer(const WeakRef<Container>& link, std::string_view holder);

/// Weak references (`WeakRef<Container>`) read as none once the container is gone.
class Container : public Lifetime {
public:
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(Container&)>;

    /// A root container.
    Container() = default;
    /// A child that resolves from `parent` what it does not bind itself. `parent` must outlive it.
    explicit Container(Container& parent) : Lifetime(), parent_(&parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return parent_; }

    // [SECTION] Bindings (std::logic_error when the type is already bound in this container)
    /// One T, built by `factory` on the first request and shared by every requester.
    template <class T>
    void BindSingle(Factory<T> factory) {
        Add<T>(Kind::Single, Erase(std::move(factory)), nullptr);
    }
    /// One Impl (default-constructed, then injected if it is injectable), shared, requested as T.
    template <class T, class Impl = T>
    void BindSingle() {
        BindSingle<T>([](Container& c) -> std::shared_ptr<T> { return c.Instantiate<Impl>(); });
    }
    /// An existing object, shared.
    template <class T>
    void BindInstance(std::shared_ptr<T> instance) {
        if (!instance) {
            throw std::invalid_argument("instance");
        }
        Add<T>(Kind::Instance, nullptr, std::static_pointer_cast<void>(std::move(instance)));
    }
    /// An existing object the container does not own (a scene component, a static). It must
    /// outlive the container's use of it.
    template <class T>
    void BindInstance(T& instance) {
        BindInstance<T>(std::shared_ptr<T>(std::shared_ptr<T>(), &instance));
    }
    /// A new object from `factory` at every request.
    template <class T>
    void BindFactory(Factory<T> factory) {
        Add<T>(Kind::Factory, Erase(std::move(factory)), nullptr);
    }
    /// Requests for `Alias` answer whatever `Target` resolves to (the same single object).
    template <class Alias, class Target>
    void BindAlias() {
        static_assert(std::is_convertible_v<Target*, Alias*>, "Target must derive from Alias");
        Add<Alias>(Kind::Factory,
                   [](Container& c) { return std::static_pointer_cast<void>(std::shared_ptr<Alias>(c.Resolve<Target>())); },
                   nullptr);
    }

    // [SECTION] Resolution
    /// The object bound to T here or in a parent. ResolveError when none is; BuildError when a
    /// factory fails (nothing is cached then); CycleError on a cycle. Each names the chain.
    template <class T>
    std::shared_ptr<T> Resolve() {
        std::shared_ptr<T> found = TryResolve<T>();
        if (!found) {
            ThrowUnbound(typeid(T));
        }
        return found;
    }
    /// As `Resolve`, but nullptr when nothing is bound.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveErased(std::type_index(typeid(T))));
    }
    /// True when T is bound here or in a parent.
    template <class T>
    bool HasBinding() const {
        return FindBinding(std::type_index(typeid(T))) != nullptr;
    }

    // [SECTION] Injection
    /// Runs the injection operation of `object` when it has one.
    template <class T>
    void Inject(T& object) {
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            static_cast<IInjectable&>(object).Inject(*this);
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* injectable = dynamic_cast<IInjectable*>(&object)) {
                injectable->Inject(*this);
            }
        }
    }
    /// Injects every component of `object` and of its children, parents first.
    void InjectGameObject(GameObject& object);

    /// A new T from `args`, then injected.
    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        Inject(*object);
        return object;
    }

    // [SECTION] Scene objects: injection runs before any creation callback of the new object.
    /// The scene new objects go to: the one set here, else the parent's, else the running engine's.
    Scene& scene() const;
    void scene_set(Scene* scene) { scene_ = scene; }

    GameObject& InstantiatePrefab(const GameObject& prefab);
    GameObject& InstantiatePrefab(const GameObject& prefab, Transform* parent);
    GameObject& InstantiatePrefab(const GameObject& prefab, const glm::vec3& position, const glm::quat& rotation,
                                  Transform* parent = nullptr);
    /// New objects from an object template, injected before their creation callbacks.
    GameObject& InstantiatePrefab(const Template& prefab, Transform* parent = nullptr);
    GameObject& InstantiatePrefab(const Template& prefab, const glm::vec3& position, const glm::quat& rotation,
                                  Transform* parent = nullptr);
    /// First T on the root of a new copy of `prefab`, or nullptr when it has none.
    template <class T, class Prefab, class... Placement>
    T* InstantiatePrefabForComponent(const Prefab& prefab, Placement&&... placement) {
        return InstantiatePrefab(prefab, std::forward<Placement>(placement)...).template GetComponent<T>();
    }
    /// Adds a T to `object` and injects it before its creation callback.
    template <class T, class... Args>
    T& InstantiateComponent(GameObject& object, Args&&... args) {
        auto hold = object.scene().HoldCreation();
        T& component = object.AddComponent<T>(std::forward<Args>(args)...);
        try {
            Inject(component);
        } catch (...) {
            object.scene().DestroyImmediate(component);
            throw;
        }
        return component;
    }
    /// A new empty object carrying a new, injected T.
    template <class T>
    T& InstantiateComponentOnNewGameObject(std::string name) {
        Scene& target = scene();
        auto hold = target.HoldCreation();
        GameObject& object = target.CreateGameObject(std::move(name));
        T& component = object.AddComponent<T>();
        InjectOrUndo(object);
        return component;
    }

private:
    enum class Kind { Single, Instance, Factory };
    using ErasedFactory = std::function<std::shared_ptr<void>(Container&)>;
    struct Binding {
        Kind kind;
        ErasedFactory make;
        std::shared_ptr<void> instance;
        bool building = false;
        std::string typeName;
    };

    template <class T>
    static ErasedFactory Erase(Factory<T> factory) {
        if (!factory) {
            throw std::invalid_argument("factory");
        }
        return [factory = std::move(factory)](Container& c) { return std::static_pointer_cast<void>(factory(c)); };
    }
    template <class T>
    void Add(Kind kind, ErasedFactory make, std::shared_ptr<void> instance) {
        AddErased(std::type_index(typeid(T)), TypeName(typeid(T)), kind, std::move(make), std::move(instance));
    }
    void AddErased(std::type_index type, std::string typeName, Kind kind, ErasedFactory make,
                   std::shared_ptr<void> instance);
    std::shared_ptr<void> ResolveErased(std::type_index type);
    std::shared_ptr<void> Build(Binding& binding);
    [[noreturn]] static void ThrowUnbound(const std::type_info& type);
    const Binding* FindBinding(std::type_index type) const;
    void InjectOrUndo(GameObject& copy);
    /// A new object from `Scene::Instantiate(source...)` in `scene()`, injected before its
    /// creation callbacks; destroyed again when injection fails.
    template <class... Source>
    GameObject& InstantiateInjected(const Source&... source);

    Container* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::unordered_map<std::type_index, Binding> bindings_;
};

}  // namespace Engine
