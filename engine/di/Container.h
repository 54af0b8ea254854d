// The dependency-injection container: bindings of a type to a single (built on first request,
// shared), an existing instance or a factory; child containers that see their parent; injection
// of existing objects and of new scene objects before their creation callbacks.
// Start with `BindSingle`, `Resolve` and `InstantiatePrefab`; a composition root looks like the
// example below.
//
// Binding kinds
//   BindSingle<I, Impl, Deps...>()  one Impl, built on the first request as Impl(Deps...) with
//                                   each dependency resolved by type, then injected; shared
//   BindSingle<I>(factory)          the same, built by a lambda (extra constructor values)
//   BindInstance<I>(object)         an object that exists already
//   BindFactory<I, Impl, Deps...>() a new Impl at every request (also with a lambda)
//   BindAlias<I, Target>()          whatever Target resolves to: one object behind many interfaces
//   BindSceneObject<I...>(comp)     a scene component while it lives (from `ISelfBinding`)
// Singles die with their container, in reverse order of construction.
//
// Scene containers (`SceneContext`): each scene load gets a fresh child of the application's
// container, filled by the scene's installers; then the scene's objects are wired in three
// passes over all of them: every `ISelfBinding` binds itself (the game world as `IGameWorld`),
// every `IInjectable` is injected, every `IInjectable::AfterInjection` runs (a rule reads the
// panels the screens registered, whatever the order of the scene file). Creation callbacks
// (`Awake`) come after. A failure anywhere fails the load whole; errors name the chain being
// built ("building IAdsService → AdsSetting → AppConfig: nothing is bound").
//
// Keep no `Container&` past a call: ask for an `ObjectFactory<T>` (a weak link to the container
// that made it), or hold a `WeakRef<Container>` and go through `ReachContainer`.
//
//   Engine::Container app;                                          // lives as long as the game
//   app.BindInstance(config);                                       // the AppConfig settings asset
//   app.BindSingle<AdsSetting>([](Engine::Container& c) {
//       return std::make_shared<AdsSetting>(AdsSetting{c.Resolve<AppConfig>()->ads.gameId}); });
//   app.BindSingle<IAdsService, AdsService, ILogger, AdsSetting>(); // AdsService(logger, setting)
//   app.BindSingle<GameApp>([](Engine::Container& c) {              // a component on an object
//       GameApp& made = c.InstantiateComponentOnNewGameObject<GameApp>("GameApp");  // of its own,
//       c.scene().DontDestroyOnLoad(made.gameObject());             // kept across loads
//       return std::shared_ptr<GameApp>(std::shared_ptr<GameApp>(), &made); });
//   app.BindAlias<IGameApp, GameApp>();
//   Engine::SceneContext scenes(runtime, app);                      // ends its scene before it goes
//   scenes.AddInstaller(1, [](Engine::Container& c) {              // the game scene's own bindings
//       c.BindSingle<TickControl>();
//       c.BindSingle<HelixPoll::Factory>();                         // an ObjectFactory<HelixPoll>
//   });
//   runtime.scenes().LoadScene(0);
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
#include <vector>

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
    /// Lets go of the singles it built in reverse order of construction (a single outlives the
    /// singles built on it), then of everything else.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return parent_; }

    // [SECTION] Bindings (std::logic_error when the type is already bound in this container)
    /// One T, built by `factory` on the first request and shared by every requester.
    template <class T>
    void BindSingle(Factory<T> factory) {
        Add<T>(Kind::Single, Erase(std::move(factory)), nullptr);
    }
    /// One Impl, shared, requested as T: built by `Construct<Impl, Deps...>()`, so its
    /// constructor receives each of `Deps` resolved by type, then it is injected.
    template <class T, class Impl = T, class... Deps>
    void BindSingle() {
        static_assert(std::is_convertible_v<Impl*, T*>, "Impl must derive from T");
        BindSingle<T>([](Container& c) -> std::shared_ptr<T> { return c.Construct<Impl, Deps...>(); });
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
    /// A new Impl at every request, built as `BindSingle<T, Impl, Deps...>` builds its one.
    template <class T, class Impl = T, class... Deps>
    void BindFactory() {
        static_assert(std::is_convertible_v<Impl*, T*>, "Impl must derive from T");
        BindFactory<T>([](Container& c) -> std::shared_ptr<T> { return c.Construct<Impl, Deps...>(); });
    }
    /// Requests for `Alias` answer whatever `Target` resolves to (the same single object).
    template <class Alias, class Target>
    void BindAlias() {
        static_assert(std::is_convertible_v<Target*, Alias*>, "Target must derive from Alias");
        Add<Alias>(Kind::Factory,
                   [](Container& c) { return std::static_pointer_cast<void>(std::shared_ptr<Alias>(c.Resolve<Target>())); },
                   nullptr);
    }

    /// A scene component answers requests for each of `Interfaces` while it lives; once it is
    /// destroyed a request fails naming it (never a dangling object). For `ISelfBinding`.
    template <class... Interfaces, class T>
    void BindSceneObject(T& component) {
        static_assert(std::is_base_of_v<Component, T>, "a scene component");
        (BindLiving<Interfaces>(component), ...);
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
    /// Runs the injection operation of `object` when it has one, then its `AfterInjection`.
    template <class T>
    void Inject(T& object) {
        IInjectable* injectable = nullptr;
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            injectable = &object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            injectable = dynamic_cast<IInjectable*>(&object);
        }
        if (injectable != nullptr) {
            injectable->Inject(*this);
            injectable->AfterInjection();
        }
    }
    /// Wires `object` and its children, parents first: every `ISelfBinding` binds, then every
    /// component is injected, then every `AfterInjection` runs. Each component that exists when
    /// the call begins is wired once; what an injection makes through the container is wired as
    /// it is made.
    void InjectGameObject(GameObject& object);
    /// The same over several trees at once (a scene's objects): each pass covers all of them.
    void InjectGameObjects(const std::vector<GameObject*>& roots);

    /// A new T from `args`, then injected.
    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        Inject(*object);
        return object;
    }
    /// A new Impl from `args`, then one argument per type of `Deps` resolved from here (a
    /// `std::shared_ptr<D>`, or a `D&`; `Container&` is this container), then injected.
    ///   c.Construct<AdsService, ILogger, AdsSetting>();   // AdsService(shared_ptr<ILogger>, const AdsSetting&)
    template <class Impl, class... Deps, class... Args>
    std::shared_ptr<Impl> Construct(Args&&... args) {
        auto object = std::make_shared<Impl>(std::forward<Args>(args)..., Resolved<Deps>(*this)...);
        Inject(*object);
        return object;
    }
    /// One constructor argument resolved by type (see `Construct`). A `D&` parameter suits a
    /// single or an instance: an object made per request lives only through the constructor.
    template <class D>
    class Resolved {
    public:
        explicit Resolved(Container& container) : container_(container) {}
        operator std::shared_ptr<D>() const { return container_.Resolve<D>(); }
        operator D&() const {
            if constexpr (std::is_same_v<D, Container>) {
                return container_;
            } else {
                held_ = container_.Resolve<D>();
                return *held_;
            }
        }

    private:
        Container& container_;
        mutable std::shared_ptr<D> held_;
    };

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
    template <class I, class T>
    void BindLiving(T& component) {
        static_assert(std::is_convertible_v<T*, I*>, "the component must derive from each interface");
        Add<I>(Kind::Factory, [living = WeakRef<T>(component), name = component.name()](Container&) {
            T* alive = living.get();
            if (alive == nullptr) {
                throw std::logic_error("the scene object '" + name + "' is gone");
            }
            return std::static_pointer_cast<void>(std::shared_ptr<I>(std::shared_ptr<I>(), static_cast<I*>(alive)));
        }, nullptr);
    }
    /// A new object from `Scene::Instantiate(source...)` in `scene()`, injected before its
    /// creation callbacks; destroyed again when injection fails.
    template <class... Source>
    GameObject& InstantiateInjected(const Source&... source);

    Container* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::unordered_map<std::type_index, Binding> bindings_;
    std::vector<Binding*> builtSingles_;  // in order of construction; map nodes do not move
};

}  // namespace Engine
