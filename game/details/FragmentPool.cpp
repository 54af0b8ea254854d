#include "game/details/FragmentPool.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Ballistic.h"
#include "framework/resource/IResourceService.h"
#include "game/details/PrototypeCache.h"

namespace Main::Game::Details {

namespace {

// What fades on a copy: its parts, or the copy itself when it has none.
template <class Visit>
void EachPart(Engine::GameObject& copy, Visit visit) {
    if (copy.transform().childCount() == 0) {
        visit(copy);
        return;
    }
    for (Engine::Transform* child : copy.transform().children()) {
        visit(child->gameObject());
    }
}

// Every part faded out: nothing of the copy shows any more.
bool AllHidden(Engine::GameObject& copy) {
    bool shown = false;
    EachPart(copy, [&shown](Engine::GameObject& part) { shown = shown || part.activeSelf(); });
    return !shown;
}

}  // namespace

FragmentPool::FragmentPool(Engine::Runtime& runtime, Engine::Scene& scene,
                           std::shared_ptr<Quor::Resource::IResourceService> resources,
                           std::shared_ptr<PrototypeCache> prototypes, Engine::FadeSettings fade,
                           std::shared_ptr<Engine::FadeBudget> budget)
    : scene_(scene),
      resources_(std::move(resources)),
      prototypes_(std::move(prototypes)),
      fade_(fade),
      budget_(std::move(budget)),
      ager_(runtime, Engine::FramePhase::AfterUpdate, [this, &runtime] { Advance(runtime.time().deltaTime()); }) {
    fade_.end = Engine::FadeEnd::Hide;
}

const Engine::Template* FragmentPool::TemplateOf(const std::string& pieceName, bool crash) {
    auto& known = templates_[crash ? 1 : 0];
    auto found = known.find(pieceName);
    if (found == known.end()) {
        std::shared_ptr<Engine::Template> fragments;
        resources_->TryLoadPrefab(fmt::format("{0}{1}{2}", kPath, pieceName, crash ? kCrashSuffix : ""), fragments);
        found = known.emplace(pieceName, std::move(fragments)).first;
    }
    return found->second.get();
}

Engine::GameObject* FragmentPool::Launch(const std::string& pieceName, bool crash, const glm::vec3& position,
                                         const glm::quat& rotation) {
    const Engine::Template* fragments = TemplateOf(pieceName, crash);
    if (fragments == nullptr) {
        return nullptr;
    }
    Copy& copy = IdleCopy(*fragments);
    Engine::GameObject& root = *copy.root;
    Reset(root, *copy.prototype);
    root.transform().SetPositionAndRotation(position, rotation);
    copy.age = 0.0f;
    copy.flying = true;
    root.SetActive(true);
    return &root;
}

FragmentPool::Copy& FragmentPool::IdleCopy(const Engine::Template& fragments) {
    std::vector<Copy>& copies = copies_[&fragments];
    std::erase_if(copies, [](const Copy& copy) { return !copy.root; });  // the scene took them
    for (Copy& copy : copies) {
        if (!copy.flying) {
            return copy;
        }
    }
    return MakeCopy(fragments, copies);
}

FragmentPool::Copy& FragmentPool::MakeCopy(const Engine::Template& fragments, std::vector<Copy>& copies) {
    const Engine::GameObject& prototype = prototypes_->Of(fragments);
    Engine::GameObject& made = scene_.Instantiate(prototype);  // inactive, as the prototype is
    EachPart(made, [this](Engine::GameObject& part) { part.AddComponent<Engine::FadeOut>(fade_, budget_); });
    return copies.emplace_back(Copy{Engine::WeakRef<Engine::GameObject>(made), &prototype});
}

void FragmentPool::Prepare(const std::string& pieceName, int perPad) {
    for (bool crash : {false, true}) {
        if (const Engine::Template* fragments = TemplateOf(pieceName, crash)) {
            std::vector<Copy>& copies = copies_[fragments];
            std::erase_if(copies, [](const Copy& copy) { return !copy.root; });
            while (static_cast<int>(copies.size()) < kPadsInFlight * perPad) {
                MakeCopy(*fragments, copies);
            }
        }
    }
}

void FragmentPool::Reset(Engine::GameObject& copy, const Engine::GameObject& prototype) {
    const auto& parts = copy.transform().children();
    const auto& originals = prototype.transform().children();
    for (std::size_t i = 0; i < parts.size() && i < originals.size(); ++i) {
        Engine::Transform& part = *parts[i];
        const Engine::Transform& original = *originals[i];
        part.localPosition_set(original.localPosition());
        part.localRotation_set(original.localRotation());
        part.localScale_set(original.localScale());
    }
    copy.transform().localScale_set(prototype.transform().localScale());
    EachPart(copy, [](Engine::GameObject& part) {
        if (auto* flyer = part.GetComponent<Engine::Ballistic>()) {
            flyer->Stop();
        }
        if (auto* fade = part.GetComponent<Engine::FadeOut>()) {
            fade->Restart();
        }
        part.SetActive(true);
    });
}

void FragmentPool::Advance(float seconds) {
    for (auto& [fragments, copies] : copies_) {
        for (Copy& copy : copies) {
            if (!copy.flying) {
                continue;
            }
            copy.age += seconds;
            Engine::GameObject* root = copy.root.get();
            if (root == nullptr || copy.age >= fade_.lifetime || AllHidden(*root)) {
                copy.flying = false;
                if (root != nullptr) {
                    root->SetActive(false);
                }
            }
        }
    }
}

int FragmentPool::flying() const {
    int count = 0;
    for (const auto& [fragments, copies] : copies_) {
        for (const Copy& copy : copies) {
            count += copy.flying && copy.root ? 1 : 0;
        }
    }
    return count;
}

int FragmentPool::made() const {
    int count = 0;
    for (const auto& [fragments, copies] : copies_) {
        count += static_cast<int>(copies.size());
    }
    return count;
}

}  // namespace Main::Game::Details
