/*
 * Resolves bindings by type through a chain of parent containers, builds them with their factories
 * and wires scene objects. A request goes to the nearest container that binds the type, and
 * `Build` makes the object there, keeping it if it is a single. Factories may ask the container
 * for more, so builds nest; the thread's `chain` follows that nesting, limits its depth and names
 * the path in errors. Prefab copies are instantiated first and then injected, and a copy whose
 * injection fails is destroyed.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/EngineConfig.h"
#include "engine/core/Runtime.h"
#include "engine/di/ISelfBinding.h"

namespace Engine {

namespace {
// What is being built or injected right now, outermost first, across every container of this
// thread: the chain an error reports.
thread_local std::vector<std::string> chain;

// Keeps one name on `chain` for the length of a scope. The destructor also pops when an exception
// passes, so the chain matches what is really in progress.
class ChainFrame {
public:
    explicit ChainFrame(std::string what) { chain.push_back(std::move(what)); }
    ~ChainFrame() { chain.pop_back(); }
    ChainFrame(const ChainFrame&) = delete;
    ChainFrame& operator=(const ChainFrame&) = delete;
};

// Joins the chain starting at index `from`: with A, B, C and `from` 1 the text is "B → C".
std::string ChainText(std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < chain.size(); ++i) {
        text += (i == from ? "" : " → ") + chain[i];
    }
    return text;
}

/// Runs `work` inside the frame `what`; a failure that is not the container's own gets the
/// chain in front of its text, the original nested.
template <class Work>
auto InFrame(std::string what, Work&& work) {
    // Declared outside the `try`, so this frame is still on the chain when the handler below
    // writes its text.
    ChainFrame frame(std::move(what));
    try {
        return work();
    } catch (const ContainerError&) {
        // The container's own errors already carry their chain; wrapping them at each outer level
        // would repeat it.
        throw;
    } catch (const std::exception& error) {
        std::throw_with_nested(BuildError("building " + ChainText() + ": " + error.what()));
    }
}
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // `__cxa_demangle` allocates with malloc, so the buffer is freed here, after the copy into
    // `name`. On failure the name stays mangled.
    std::free(demangled);
    return name;
}

Container& ReachContainer(const WeakRef<Container>& link, std::string_view holder) {
    if (Container* container = link.get()) {
        return *container;
    }
    throw std::logic_error(std::string(holder) + ": no container (none was given yet, or the scene it was made for ended)");
}

// Releases singles in reverse order of completion. If A's factory asks for B, B is finished first
// and the list is B, A, so A goes while B still exists. A single that is also held elsewhere lives
// on until that holder lets go.
Container::~Container() {
    while (!builtSingles_.empty()) {
        std::shared_ptr<void> last = std::move(builtSingles_.back()->instance);
        builtSingles_.pop_back();
        last.reset();
    }
}

// A type can be bound once per container, but a child may bind a type its parent has, and then
// hides it for requests that start at the child.
void Container::AddErased(std::type_index type, std::string typeName, Kind kind, ErasedFactory make,
                          std::shared_ptr<void> instance) {
    if (bindings_.count(type) != 0) {
        throw std::logic_error(typeName + " is already bound in this container");
    }
    bindings_.emplace(type, Binding{kind, std::move(make), std::move(instance), false, std::move(typeName)});
}

const Container::Binding* Container::FindBinding(std::type_index type) const {
    for (const Container* container = this; container != nullptr; container = container->parent_) {
        if (auto found = container->bindings_.find(type); found != container->bindings_.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

// A request passed to the parent is built by the parent, whose factory receives the parent itself:
// dependencies are looked up from there, and bindings of the child are not seen. Null means that
// no container in the chain binds the type.
std::shared_ptr<void> Container::ResolveErased(std::type_index type) {
    auto found = bindings_.find(type);
    if (found == bindings_.end()) {
        return parent_ != nullptr ? parent_->ResolveErased(type) : nullptr;
    }
    Binding& binding = found->second;
    if (binding.kind == Kind::Instance || (binding.kind == Kind::Single && binding.instance)) {
        return binding.instance;
    }
    return Build(binding);
}

std::shared_ptr<void> Container::Build(Binding& binding) {
    // Only a single can need itself; a per-request binding may recurse, as long as it ends.
    if (binding.kind == Kind::Single && binding.building) {
        // Cuts off what led to the cycle: with the chain X, A, B and A asked for again, the text
        // is "A → B → A".
        const auto first = std::find(chain.begin(), chain.end(), binding.typeName);
        throw CycleError("circular dependency: " + ChainText(static_cast<std::size_t>(first - chain.begin())) +
                         " → " + binding.typeName);
    }
    // Stops per-request bindings that recurse without end, which the check above lets through,
    // before they exhaust the stack.
    if (chain.size() >= static_cast<std::size_t>(Config::kMaxResolveDepth)) {
        throw CycleError("binding chain longer than " + std::to_string(Config::kMaxResolveDepth) +
                         " requests: " + ChainText() + " → " + binding.typeName);
    }
    binding.building = true;
    std::shared_ptr<void> made;
    try {
        made = InFrame(binding.typeName, [&] {
            std::shared_ptr<void> result = binding.make(*this);
            if (!result) {
                // Thrown inside the frame, so it reaches the caller as a `BuildError` with the
                // chain.
                throw std::logic_error("the factory returned nothing");
            }
            return result;
        });
    } catch (...) {
        // Without this reset, a later request for a single that failed once would be reported as a
        // cycle.
        binding.building = false;
        throw;
    }
    binding.building = false;
    if (binding.kind == Kind::Single) {
        binding.instance = made;
        // Keeps a pointer into `bindings_`, so bindings must stay at their address while the
        // container lives. Dependencies built on the way are already in the list, which gives the
        // destructor its order.
        builtSingles_.push_back(&binding);
    }
    return made;
}

void Container::ThrowUnbound(const std::type_info& type) {
    if (chain.empty()) {
        throw ResolveError("nothing is bound to " + TypeName(type));
    }
    throw ResolveError("building " + ChainText() + " → " + TypeName(type) + ": nothing is bound");
}

namespace {
/// Every component of `object` and of its children, parents first, in order.
void CollectComponents(GameObject& object, std::vector<WeakRef<Component>>& out) {
    for (const auto& component : object.components()) {
        // Weak, because an injection may destroy components that are still waiting in the list.
        out.emplace_back(*component);
    }
    for (Transform* child : object.transform().children()) {
        CollectComponents(child->gameObject(), out);
    }
}

std::string Describe(Component& component) {
    return "'" + component.name() + "' (" + TypeName(typeid(component)) + ")";
}
}  // namespace

void Container::InjectGameObject(GameObject& object) { InjectGameObjects({&object}); }

// Runs three full passes: all self-bindings, then all injections, then all `AfterInjection` calls.
// A component can thus be given one that comes later in the list, and `AfterInjection` finds the
// others injected. Children are collected with their root, so listing a child as a root too would
// inject it twice. An exception ends the work where it stands, with nothing undone here.
void Container::InjectGameObjects(const std::vector<GameObject*>& roots) {
    // Only what exists now is wired here: whatever an injection makes through the container
    // was wired as it was made, and would otherwise be injected twice.
    std::vector<WeakRef<Component>> components;
    for (GameObject* root : roots) {
        CollectComponents(*root, components);
    }
    for (const WeakRef<Component>& component : components) {
        // A component destroyed meanwhile gives null, which the cast passes on, so it is skipped.
        if (auto* binding = dynamic_cast<ISelfBinding*>(component.get())) {
            InFrame(Describe(*component), [&] { binding->BindSelf(*this); });
        }
    }
    for (const WeakRef<Component>& component : components) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) {
            InFrame(Describe(*component), [&] { injectable->Inject(*this); });
        }
    }
    for (const WeakRef<Component>& component : components) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component.get())) {
            InFrame(Describe(*component), [&] { injectable->AfterInjection(); });
        }
    }
}

template <class... Source>
GameObject& Container::InstantiateInjected(const Source&... source) {
    Scene& target = scene();
    // Must stay alive until the return, so that it spans both the copying and the wiring.
    auto hold = target.HoldCreation();
    GameObject& copy = target.Instantiate(source...);
    InjectOrUndo(copy);
    return copy;
}

GameObject& Container::InstantiatePrefab(const Template& prefab, Transform* parent) {
    return InstantiateInjected(prefab, parent);
}

GameObject& Container::InstantiatePrefab(const Template& prefab, const glm::vec3& position,
                                         const glm::quat& rotation, Transform* parent) {
    return InstantiateInjected(prefab, position, rotation, parent);
}

// The caller gets either a fully wired copy or the original exception with the copy gone.
void Container::InjectOrUndo(GameObject& copy) {
    try {
        InjectGameObject(copy);
    } catch (...) {
        // A copy that could not be wired never runs a callback.
        copy.scene().DestroyImmediate(copy);
        throw;
    }
}

// The nearest container with a scene decides, so a child without one creates its objects in its
// parent's scene; the runtime's scene is the last resort.
Scene& Container::scene() const {
    for (const Container* container = this; container != nullptr; container = container->parent_) {
        if (container->scene_ != nullptr) {
            return *container->scene_;
        }
    }
    return Runtime::Current().scene();
}

GameObject& Container::InstantiatePrefab(const GameObject& prefab) {
    return InstantiateInjected(prefab);
}

GameObject& Container::InstantiatePrefab(const GameObject& prefab, Transform* parent) {
    return InstantiateInjected(prefab, parent);
}

GameObject& Container::InstantiatePrefab(const GameObject& prefab, const glm::vec3& position,
                                         const glm::quat& rotation, Transform* parent) {
    return InstantiateInjected(prefab, position, rotation, parent);
}

}  // namespace Engine
