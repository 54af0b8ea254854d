#include "engine/core/Scene.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineScheduler.h"

namespace Engine {

namespace {
constexpr const char* kTag = "Engine";

// Lists parents before their children: a root R with children A (holding A1) and B gives R, A, A1,
// B. DestroyTree relies on the root being at the front.
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->gameObject(), out);
    }
}
}  // namespace

Scene::Scene(Runtime& runtime) : runtime_(runtime) {}

Scene::~Scene() = default;

const Time& Scene::time() const { return runtime_.time(); }

// [SECTION] Creation

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    // Checked before anything is allocated. DestroyTree collects its objects once, so a child
    // added afterwards would be missed by it.
    if (parent != nullptr && parent->gameObject().destroying_) {
        throw std::logic_error("cannot create '" + name + "' under '" + parent->gameObject().name() +
                               "' while it is being destroyed");
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& created = *object;
    // Creation numbers rise along objects_, because new objects go to the back. UndoCreatedSince
    // and DestroyLeaving use them to tell newer objects from older ones.
    created.creation_ = created_++;
    objects_.push_back(std::move(object));
    // List iterators stay valid while other elements come and go, so DestroyTree can later erase
    // the object through place_ without searching.
    created.place_ = std::prev(objects_.end());
    if (parent != nullptr) {
        created.transform().SetParent(parent, false);
    }
    return created;
}

GameObject& Scene::CopyTree(const GameObject& original, Transform* parent) {
    GameObject& copy = CreateGameObject(original.name(), parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.localPosition_set(from.localPosition());
    to.localRotation_set(from.localRotation());
    to.localScale_set(from.localScale());
    // Set before the components are added, so each one attaches to an object that already has its
    // final active state.
    copy.SetActive(original.activeSelf());
    ComponentRegistry& registry = ComponentRegistry::Shared();
    for (const auto& component : original.components()) {
        // The new object already has a transform of its own, whose placement was copied above, so
        // the original's is skipped.
        if (component.get() != &original.transform()) {
            copy.AddComponent(registry.Copy(*component));
        }
    }
    for (const Transform* child : from.children()) {
        CopyTree(child->gameObject(), &to);
    }
    return copy;
}

// The number read here is the one the copy's root will get. With created_ at 7, the root becomes 7
// and its children 8 and 9, and UndoCreatedSince(7) finds the root again. The callers hold
// creation, so no Awake has run by the time a failure is undone.
GameObject& Scene::CopyOrUndo(const GameObject& original, Transform* parent) {
    const std::uint64_t before = created_;
    try {
        return CopyTree(original, parent);
    } catch (...) {
        // Nothing of a failed copy stays behind; its components were never created.
        UndoCreatedSince(before);
        throw;
    }
}

GameObject& Scene::Instantiate(const GameObject& original) {
    // Declared first and so released last: the copy is fully placed when its Awake and OnEnable
    // run, and both run before the caller receives the reference.
    auto hold = HoldCreation();
    GameObject& copy = CopyOrUndo(original, nullptr);
    copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    // The copy has no parent, so its local scale is its world scale. Taking the original's
    // lossyScale keeps the size it had under scaled parents.
    copy.transform().localScale_set(original.transform().lossyScale());
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    auto hold = HoldCreation();
    GameObject& copy = CopyOrUndo(original, parent);
    if (worldPositionStays) {
        copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    auto hold = HoldCreation();
    GameObject& copy = CopyOrUndo(original, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

// Resolves the references of one instantiation: assets the template loaded, objects of the
// new tree once all of it exists.
class Scene::TemplateBuild final : public ReferenceResolver {
public:
    explicit TemplateBuild(const Template& original) : original_(original) {}

    const Template& original() const { return original_; }

    // Hands out assets the template already holds and loads nothing. If this throws while a
    // component is being created, BuildTree adds the template, object and component to the
    // message.
    std::shared_ptr<void> Asset(std::type_index kind, const std::string& path) override {
        std::shared_ptr<void> asset = original_.ReferencedAsset(kind, path);
        if (!asset) {
            throw std::logic_error("asset '" + path + "' was not loaded with the template");
        }
        return asset;
    }

    // The target may be a node that is not built yet, so the assignment is stored with its own
    // copy of the path and made in Finish.
    void Object(const std::string& path, const ComponentKind*, std::function<void(GameObject&)> assign) override {
        pending_.push_back({path, std::move(assign)});
    }

    /// Points the object references at the objects below `root`; the template checked the paths.
    void Finish(GameObject& root) {
        for (const auto& [path, assign] : pending_) {
            if (GameObject* target = FindBelow(root, path)) {
                assign(*target);
            }
        }
        pending_.clear();
    }

private:
    // Walks one path segment at a time. For "arm/hand" it finds "arm" below the root, then "hand"
    // below that, and the empty remainder ends the loop. Both "." and an empty path give the root
    // itself, and a missing segment gives nullptr.
    static GameObject* FindBelow(GameObject& root, std::string_view path) {
        Transform* node = &root.transform();
        if (path == ".") {
            return &root;
        }
        while (node != nullptr && !path.empty()) {
            const std::size_t slash = path.find('/');
            node = node->Find(path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return node == nullptr ? nullptr : &node->gameObject();
    }

    const Template& original_;
    std::vector<std::pair<std::string, std::function<void(GameObject&)>>> pending_;
};

GameObject& Scene::BuildTree(const Template::Node& node, Transform* parent, const std::string& path,
                             TemplateBuild& build, const Pose* pose) {
    GameObject& object = CreateGameObject(node.name, parent);
    object.tag_ = node.tag;
    object.layer_set(node.layer);
    Transform& transform = object.transform();
    transform.localPosition_set(node.position);
    transform.localEulerAngles_set(node.rotation);
    transform.localScale_set(node.scale);
    if (pose != nullptr) {
        // Before any component attaches: bodies are born where the object will be, and a push
        // in their own frame right after creation goes the way the object faces.
        transform.SetPositionAndRotation(pose->position, pose->rotation);
    }
    object.SetActive(node.active);
    const ComponentRegistry& registry = ComponentRegistry::Shared();
    for (const Template::ComponentEntry& entry : node.components) {
        try {
            registry.Create(object, entry.type, *entry.fields, &build);
        } catch (const std::exception& error) {
            throw std::invalid_argument(build.original().source() + ": object '" + path + "', component '" +
                                        entry.type + "': " + error.what());
        }
    }
    for (const Template::Node& child : node.children) {
        BuildTree(child, &transform, path + "/" + child.name, build, nullptr);
    }
    return object;
}

GameObject& Scene::BuildOrUndo(const Template& original, const Template::Node& node, Transform* parent,
                               const Pose* pose) {
    const std::uint64_t before = created_;
    try {
        TemplateBuild build(original);
        GameObject& root = BuildTree(node, parent, node.name, build, pose);
        // Runs inside the try, so an exception from an assignment also removes the tree.
        build.Finish(root);
        return root;
    } catch (...) {
        UndoCreatedSince(before);
        throw;
    }
}

// Walks back from the newest object and stops at the first one older than count. If creating the
// root itself was refused, no object has that number and nothing is destroyed. Destroying the
// root's tree takes the children built below it along.
void Scene::UndoCreatedSince(std::uint64_t count) {
    // The tree's root was created first; everything after it is newer still.
    for (auto it = objects_.rbegin(); it != objects_.rend() && (*it)->creation_ >= count; ++it) {
        if ((*it)->creation_ == count) {
            DestroyTree(**it);
            return;
        }
    }
}

GameObject& Scene::Instantiate(const Template& original, Transform* parent) {
    auto hold = HoldCreation();
    return BuildOrUndo(original, original.root(), parent, nullptr);
}

GameObject& Scene::Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    auto hold = HoldCreation();
    const Pose pose{position, rotation};
    return BuildOrUndo(original, original.root(), parent, &pose);
}

// One hold spans all the roots, so the first Awake runs when every tree of the scene exists. Each
// root has its own TemplateBuild, so object references resolve within that root's tree.
std::vector<GameObject*> Scene::InstantiateAll(const Template& scene) {
    auto hold = HoldCreation();
    std::vector<GameObject*> made;
    for (const Template::Node& root : scene.roots()) {
        made.push_back(&BuildOrUndo(scene, root, nullptr, nullptr));
    }
    return made;
}

Scene::CreationHold::CreationHold(Scene& scene) : scene_(scene) { ++scene_.holdDepth_; }

Scene::CreationHold::~CreationHold() { scene_.ReleaseHold(); }

// Only the end of the outermost hold activates anything. An entry whose component has died gives a
// null behaviour and is skipped. One on an inactive object is dropped, and SetActiveInHierarchy
// activates it when the object becomes active.
void Scene::ReleaseHold() {
    if (--holdDepth_ > 0) {
        return;
    }
    // Creation callbacks may open holds of their own, which run this list again from the
    // start; activation is idempotent, so that only finishes the work early.
    for (std::size_t i = 0; i < held_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(held_[i].get());
        if (behaviour != nullptr && behaviour->gameObject().activeInHierarchy()) {
            ActivateBehaviour(*behaviour);
        }
    }
    // The depth is above zero here if a callback opened a hold that is still alive. The list is
    // then kept, and the end of that hold works through it.
    if (holdDepth_ == 0) {
        held_.clear();
    }
}

// [SECTION] Lifecycle plumbing

void Scene::Invoke(Behaviour& behaviour, Callback callback, const char* what) {
    WeakRef<Behaviour> guard(behaviour);
    try {
        (behaviour.*callback)();
    } catch (const std::exception& error) {
        Log::Error(kTag, "{0} of '{1}' failed: {2}", what, guard ? guard->name() : std::string("(destroyed)"),
                   error.what());
    }
}

void Scene::NotifyAdded(Component& component) {
    // Going by index lets a listener add another during the call: growth of the vector does not
    // break the walk, and the new listener is told as well.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnComponentAdded(component);
    }
}

void Scene::NotifyRemoving(Component& component) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnComponentRemoving(component);
    }
}

// The component's own hook runs first, then the listeners, then activation, so listeners know a
// behaviour before its Awake. On an inactive object with no hold the behaviour stays dormant until
// SetActiveInHierarchy reaches it.
void Scene::OnAttached(Component& component) {
    component.OnAttached();
    NotifyAdded(component);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) {
        return;
    }
    if (holdDepth_ > 0) {
        held_.emplace_back(component);
    } else if (component.gameObject().activeInHierarchy()) {
        ActivateBehaviour(*behaviour);
    }
}

// Brings a behaviour as far as its state allows, and may be called repeatedly. awakened_ limits
// Awake to one call, and enableDelivered_ limits OnEnable to one per enabling. Awake runs even
// when the behaviour is disabled; OnEnable and Start wait until it is enabled.
void Scene::ActivateBehaviour(Behaviour& behaviour) {
    WeakRef<Behaviour> guard(behaviour);
    if (!behaviour.awakened_) {
        behaviour.awakened_ = true;
        // The slot is taken before Awake, so ForgetBehaviour can find and empty it if Awake
        // destroys the behaviour.
        behaviour.slot_ = behaviours_.size();
        behaviours_.push_back(&behaviour);
        Invoke(behaviour, &Behaviour::Awake, "Awake");
        if (!guard) {
            return;
        }
    }
    // All of this is read after Awake, which may have disabled the behaviour, deactivated its
    // object or begun its destruction.
    if (behaviour.enabled_ && !behaviour.enableDelivered_ && behaviour.gameObject().activeInHierarchy() &&
        !behaviour.gameObject().destroying_) {
        // Set before the callback, so a behaviour that disables itself inside OnEnable still gets
        // its OnDisable.
        behaviour.enableDelivered_ = true;
        // startQueued_ keeps a behaviour that is switched off and on again before the next
        // RunStarts from being queued twice.
        if (!behaviour.started_ && !behaviour.startQueued_) {
            behaviour.startQueued_ = true;
            startQueue_.push_back(&behaviour);
        }
        Invoke(behaviour, &Behaviour::OnEnable, "OnEnable");
    }
}

// Sends OnDisable only to match an OnEnable that was delivered. The flag is cleared first, so
// disabling again from inside the callback does nothing. A queued Start stays in the queue, and
// RunStarts passes over it.
void Scene::DeactivateBehaviour(Behaviour& behaviour) {
    if (behaviour.enableDelivered_) {
        behaviour.enableDelivered_ = false;
        Invoke(behaviour, &Behaviour::OnDisable, "OnDisable");
    }
}

void Scene::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    if (behaviour.enabled_) {
        // A behaviour not yet awakened is left alone, as it may be waiting in held_. Activating it
        // here would run its Awake before the hold ends.
        if (behaviour.awakened_ && behaviour.gameObject().activeInHierarchy()) {
            ActivateBehaviour(behaviour);
        }
    } else {
        DeactivateBehaviour(behaviour);
    }
}

// An object is active when its own flag is set and its parent is active in the hierarchy. If the
// result is unchanged, the walk stops here and the children are not visited.
void Scene::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool active = object.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active != object.activeInHierarchy_) {
        SetActiveInHierarchy(object, active);
    }
}

void Scene::CheckMovable(const Transform& node, const Transform* parent) const {
    // A tree being destroyed was collected once: nothing may join or leave it now.
    for (const Transform* end : {&node, parent}) {
        if (end != nullptr && end->gameObject().destroying_) {
            throw std::logic_error("cannot move '" + node.gameObject().name() + "': '" + end->gameObject().name() +
                                   "' is being destroyed");
        }
    }
}

// Works from the top down: the object's behaviours, then the listeners, then the children through
// RefreshActive. The new state is stored first, so callbacks already read it. If a callback flips
// it back, the nested call has handled the rest and this one stops.
void Scene::SetActiveInHierarchy(GameObject& object, bool active) {
    WeakRef<GameObject> guard(object);
    object.activeInHierarchy_ = active;
    for (std::size_t i = 0; guard && i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (behaviour == nullptr || object.activeInHierarchy_ != active) {
            continue;
        }
        if (active) {
            if (holdDepth_ > 0) {
                // A behaviour may already be in held_ from being attached. The second entry does
                // no harm, as ActivateBehaviour does each step once.
                held_.emplace_back(*behaviour);
            } else {
                ActivateBehaviour(*behaviour);
            }
        } else {
            // Deactivating the object stops its behaviours' routines before OnDisable.
            // OnBehaviourEnabledChanged makes no such call when a behaviour alone is disabled.
            runtime_.routines().StopAll(*behaviour);
            DeactivateBehaviour(*behaviour);
        }
    }
    if (!guard || object.activeInHierarchy_ != active) {
        return;  // a callback destroyed the object or flipped it back
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnActiveChanged(object, active);
    }
    for (std::size_t i = 0; guard && i < object.transform().children_.size(); ++i) {
        RefreshActive(object.transform().children_[i]->gameObject());
    }
}

// [SECTION] Frame phases

void Scene::RunStarts() {
    ++iterating_;
    // The size is read anew each time, so a behaviour enabled by another's Start is started in
    // this same pass. ForgetBehaviour leaves null for destroyed ones, which keeps the indices in
    // place.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* behaviour = startQueue_[i];
        if (behaviour == nullptr) {
            continue;
        }
        behaviour->startQueued_ = false;
        // A behaviour disabled since it was queued is dropped here with startQueued_ cleared, so
        // enabling it again queues it again.
        if (!behaviour->started_ && behaviour->enableDelivered_) {
            behaviour->started_ = true;
            Invoke(*behaviour, &Behaviour::Start, "Start");
        }
    }
    startQueue_.clear();
    --iterating_;
}

void Scene::RunPhase(Callback callback, const char* what) {
    // Holds off Compact, which would shift the slots during the walk. If A destroys B in the list
    // A, B, C, then slot 1 becomes null and C stays at 2, within the count taken below.
    ++iterating_;
    const std::size_t count = behaviours_.size();  // behaviours created now wait for their Start
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour == nullptr || !behaviour->enableDelivered_ || !behaviour->started_) {
            continue;
        }
        try {
            (behaviour->*callback)();
        } catch (const std::exception& error) {
            // The slot is emptied when a behaviour is destroyed, so it tells whether the name is
            // still readable.
            const bool alive = behaviours_[i] == behaviour;
            Log::Error(kTag, "{0} of '{1}' failed: {2}", what, alive ? behaviour->name() : std::string("(destroyed)"),
                       error.what());
        }
    }
    --iterating_;
}

void Scene::RunFixedUpdate() { RunPhase(&Behaviour::FixedUpdate, "FixedUpdate"); }
void Scene::RunUpdate() { RunPhase(&Behaviour::Update, "Update"); }
void Scene::RunLateUpdate() { RunPhase(&Behaviour::LateUpdate, "LateUpdate"); }
void Scene::RunGui() { RunPhase(&Behaviour::OnGUI, "OnGUI"); }

// [SECTION] Lookup

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        // includeInactive makes Eligible accept objects waiting for destruction too, so those
        // already being torn down are excluded separately.
        if (object->name() == name && Eligible(*object, includeInactive) && !object->destroying_) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->CompareTag(tag) && Eligible(*object, false)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (object->CompareTag(tag) && Eligible(*object, false)) {
            out.push_back(object.get());
        }
    }
    return out;
}

// Inactive and pending objects are included. Trees being torn down are left out, so
// DestroyRootsWhile does not pick them again when it runs inside one of their callbacks.
std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (object->transform().parent() == nullptr && !object->destroying_) {
            out.push_back(object.get());
        }
    }
    return out;
}

// [SECTION] Destruction

void Scene::Destroy(GameObject& object) {
    // Only the object is marked: its children are pending through it while they stay below it.
    if (object.destroying_ || object.destroyPending_) {
        return;
    }
    object.destroyPending_ = true;
    // The list holds weak references, so an object destroyed at once before the flush is simply
    // skipped there.
    doomedObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        throw std::logic_error("the node of '" + component.name() + "' cannot be destroyed; destroy its object");
    }
    // Asking twice adds two entries. The second is empty by the time FlushDestroyed reaches it.
    doomedComponents_.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject& object) {
    // A tree already being destroyed is finished by the DestroyTree call further up the stack.
    if (!object.destroying_) {
        DestroyTree(object);
    }
}

void Scene::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* object : tree) {
        object->destroying_ = true;  // refuses new children and moves in or out (Transform)
    }
    // A callback may destroy an ancestor of this root, and that nested call frees these objects
    // too. The guards then turn empty and the remaining passes skip them.
    std::vector<WeakRef<GameObject>> guards(tree.begin(), tree.end());
    // Disable first, then destroy, then tell the listeners, so every OnDestroy still sees the
    // whole tree in place.
    for (const auto& guard : guards) {
        for (std::size_t i = 0; guard && i < guard->components_.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(guard->components_[i].get())) {
                runtime_.routines().StopAll(*behaviour);
                DeactivateBehaviour(*behaviour);
            }
        }
    }
    for (const auto& guard : guards) {
        for (std::size_t i = 0; guard && i < guard->components_.size(); ++i) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(guard->components_[i].get())) {
                // A behaviour that never had Awake gets no OnDestroy. The others are forgotten
                // before the callback, so a frame phase in progress no longer calls them.
                if (behaviour->awakened_) {
                    ForgetBehaviour(*behaviour);
                    Invoke(*behaviour, &Behaviour::OnDestroy, "OnDestroy");
                }
            }
        }
    }
    for (const auto& guard : guards) {
        for (std::size_t i = 0; guard && i < guard->components_.size(); ++i) {
            Component& component = *guard->components_[i];
            NotifyRemoving(component);
            component.OnDetaching();
        }
        if (guard) {
            for (std::size_t i = 0; i < listeners_.size(); ++i) {
                listeners_[i]->OnGameObjectDestroying(*guard);
            }
        }
    }
    // The parent outlives this tree and must not keep a child pointer to it. Links inside the tree
    // need no such step, as both ends go together.
    if (GameObject* top = guards.front().get()) {
        top->transform().DetachFromParent();
    }
    for (const auto& guard : guards) {
        if (GameObject* object = guard.get()) {
            objects_.erase(object->place_);
        }
    }
}

// Follows the order of DestroyTree for one component: routines, OnDisable, OnDestroy, listeners,
// then the memory. The guard is checked again after callbacks, since one of them may already have
// destroyed this component.
void Scene::DestroyImmediate(Component& component) {
    GameObject& owner = component.gameObject();
    if (&component == &owner.transform()) {
        throw std::logic_error("the node of '" + owner.name() + "' cannot be destroyed; destroy its object");
    }
    if (owner.destroying_) {
        return;
    }
    WeakRef<Component> guard(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        runtime_.routines().StopAll(*behaviour);
        DeactivateBehaviour(*behaviour);
        if (guard && behaviour->awakened_) {
            ForgetBehaviour(*behaviour);
            Invoke(*behaviour, &Behaviour::OnDestroy, "OnDestroy");
        }
    }
    if (!guard) {
        return;
    }
    NotifyRemoving(component);
    component.OnDetaching();
    if (guard) {
        auto& list = guard->gameObject().components_;
        // Erasing the owning pointer frees the component, so the reference passed in must not be
        // used after this.
        std::erase_if(list, [&](const std::unique_ptr<Component>& each) { return each.get() == guard.get(); });
    }
}

void Scene::ForgetBehaviour(Behaviour& behaviour) {
    // Comparing the pointer as well makes this harmless for a behaviour that holds no slot or has
    // already given it up.
    if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
        behaviours_[behaviour.slot_] = nullptr;
        needsCompaction_ = true;
    }
    if (behaviour.startQueued_) {
        // The cast gives both values the same type, which std::replace needs to deduce its
        // template argument.
        std::replace(startQueue_.begin(), startQueue_.end(), &behaviour, static_cast<Behaviour*>(nullptr));
        behaviour.startQueued_ = false;
    }
}

// Entries added by callbacks while their list is being walked are handled in the same flush.
// Components go first, so one queued while the objects are destroyed waits for the next flush.
void Scene::FlushDestroyed() {
    for (std::size_t i = 0; i < doomedComponents_.size(); ++i) {
        if (Component* component = doomedComponents_[i].get()) {
            DestroyImmediate(*component);
        }
    }
    doomedComponents_.clear();
    for (std::size_t i = 0; i < doomedObjects_.size(); ++i) {
        if (GameObject* object = doomedObjects_[i].get()) {
            DestroyImmediate(*object);
        }
    }
    doomedObjects_.clear();
    Compact();
}

// Closes the gaps and renumbers: A, null, C becomes A, C, and C's slot goes from 2 to 1. During a
// frame phase it returns with needsCompaction_ still set, so a later call does the work.
void Scene::Compact() {
    if (!needsCompaction_ || iterating_ > 0) {
        return;
    }
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->slot_ = i;
    }
    needsCompaction_ = false;
}

void Scene::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().survivesLoad_ = true; }

// Asks the root the object has now, so moving it under another root can change the answer.
bool Scene::SurvivesLoad(const GameObject& object) const {
    return const_cast<GameObject&>(object).transform().root().gameObject().survivesLoad_;
}

void Scene::DestroyAllButSurvivors() {
    DestroyRootsWhile([](const GameObject& root) { return !root.survivesLoad_; });
}

void Scene::DestroyAll() {
    DestroyRootsWhile([](const GameObject&) { return true; });
}

void Scene::DestroyLeaving(const std::vector<WeakRef<GameObject>>& leaving) {
    // Separates what existed from what the callbacks create. With created_ at 40, an object made
    // by an OnDestroy gets number 40 or more and is removed below, while older roots outside the
    // list stay. survivesLoad_ is checked only for the new objects, as the list is taken as given.
    const std::uint64_t since = created_;
    for (const auto& object : leaving) {
        if (GameObject* alive = object.get()) {
            DestroyImmediate(*alive);
        }
    }
    DestroyRootsWhile([since](const GameObject& root) { return root.creation_ >= since && !root.survivesLoad_; });
}

void Scene::HideFromLookup(const std::vector<WeakRef<GameObject>>& scene, bool hidden) {
    std::vector<GameObject*> pending;
    for (const auto& root : scene) {
        if (GameObject* alive = root.get()) pending.push_back(alive);
    }
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        object->hiddenFromLookup_ = hidden;
        for (const Transform* child : object->transform().children()) {
            pending.push_back(&child->gameObject());
        }
    }
}

void Scene::DestroyRootsWhile(const std::function<bool(const GameObject&)>& doomed) {
    // OnDestroy may create objects while others go; repeat until none of them is left.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        // Weak references, because destroying one root may destroy another one found in the same
        // round.
        std::vector<WeakRef<GameObject>> found;
        for (GameObject* root : roots()) {
            if (doomed(*root)) {
                found.emplace_back(*root);
            }
        }
        if (found.empty()) {
            Compact();
            return;
        }
        for (const auto& object : found) {
            if (GameObject* alive = object.get()) {
                DestroyImmediate(*alive);
            }
        }
    }
    Log::Error(kTag, "objects are still being created by OnDestroy after {0} rounds of destruction", kRounds);
    Compact();
}

// [SECTION] Observers

void Scene::AddListener(ISceneListener& listener) { listeners_.push_back(&listener); }

void Scene::RemoveListener(ISceneListener& listener) { std::erase(listeners_, &listener); }

}  // namespace Engine
