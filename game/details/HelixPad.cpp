#include "game/details/HelixPad.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/Ballistic.h"
#include "engine/render/Renderer.h"
#include "framework/utils/RandomUtil.h"
#include "game/BhvTags.h"
#include "game/details/GameEvents.h"

namespace Main::Game::Details {

using Quor::Utils::RandomUtil;

namespace {

// A piece turning deadly takes everything below it along, so any collider of it kills.
void TagRecursively(Engine::Transform& node, const char* tag) {
    node.gameObject().tag_set(tag);
    for (Engine::Transform* child : node.children()) {
        TagRecursively(*child, tag);
    }
}

}  // namespace

HelixPad::Factory::Factory(std::shared_ptr<Quor::World::BhvFactoryByPrefab> factory,
                           std::shared_ptr<Quor::Resource::IResourceService> resources,
                           std::shared_ptr<PrototypeCache> prototypes)
    : factory_(std::move(factory)), resources_(std::move(resources)), prototypes_(std::move(prototypes)) {}

// The pad is activated only once `Initialize` has placed and painted it. A null pad means the
// template's root lacks the component.
HelixPad* HelixPad::Factory::Create(const Engine::Template& prefab, const glm::vec3& pos, float rotateDegree,
                                    int themeIndex) {
    HelixPad* pad = factory_->Create<HelixPad>(prototypes_->Of(prefab));
    if (pad == nullptr) {
        throw std::invalid_argument(fmt::format("prefab: {0} has no HelixPad on its root", prefab.source()));
    }
    pad->Initialize(pos, rotateDegree, themeIndex);
    pad->gameObject().SetActive(true);
    return pad;
}

// The name is relative to `PREFAB_PATH`: `ring` loads `helixpads/ring`. The error text puts the
// service's behaviour directory in front of that path.
HelixPad* HelixPad::Factory::Create(const std::string& name, const glm::vec3& pos, float rotateDegree,
                                    int themeIndex) {
    const std::string path = std::string(PREFAB_PATH) + name;
    std::shared_ptr<Engine::Template> prefab = resources_->LoadBehaviour(path);
    if (!prefab) {
        throw std::invalid_argument(fmt::format("prefab: no pad template {0}{1}",
                                                resources_->setting().behaviourDirectory, path));
    }
    return Create(*prefab, pos, rotateDegree, themeIndex);
}

void HelixPad::Inject(Engine::Container& container) {
    GameBehaviour::Inject(container);
    config_ = container.Resolve<GameConfig>();
    fragments_ = container.Resolve<FragmentPool>();
    events_ = container.Resolve<GameEvents>();
}

void HelixPad::Initialize(const glm::vec3& pos, float rotateDegree, int theme) {
    PlaceUnder(HierarchyFolders::FolderType::HelixPoll);
    transform().position_set(pos);
    themeIndex = theme;
    pieces.clear();
    for (Engine::Transform* child : transform().children()) {
        pieces.emplace_back(child->gameObject());
    }
    // The fragments are ready before the pad breaks, so the breaking frame only places them.
    for (const auto& piece : pieces) {
        const auto same = std::count_if(pieces.begin(), pieces.end(),
                                        [&](const auto& other) { return other->name() == piece->name(); });
        fragments_->Prepare(piece->name(), static_cast<int>(same));
    }
    transform().localRotation_set(glm::angleAxis(glm::radians(rotateDegree), glm::vec3(0.0f, 1.0f, 0.0f)));
    Paint(BhvTags::SafePiece, this->theme().safeMaterials.front());
    Paint(BhvTags::PassZone, this->theme().passMaterial);
}

const GameConfig::HelixPadSetting::PadTheme& HelixPad::theme() const {
    return config_->helixPad.themes.at(static_cast<std::size_t>(themeIndex));
}

// An empty material leaves the pieces as they are, so a theme may omit the pass material. Only one
// renderer per piece is changed.
void HelixPad::Paint(const char* tag, const MaterialRef& material) {
    if (!material) {
        return;
    }
    for (const auto& piece : pieces) {
        if (piece && piece->CompareTag(tag)) {
            if (auto* renderer = piece->GetComponentInChildren<Engine::Renderer>(true)) {
                renderer->material_set(material.asset());
            }
        }
    }
}

// The colour index grows with the share of the limit used up, rounded down. With 3 materials and a
// limit of 4, bounces 1, 2 and 3 give 2*1/4 = 0, 2*2/4 = 1 and 2*3/4 = 1, and bounce 4 turns the
// pieces deadly. Later bounces find no safe-tagged piece left to paint.
void HelixPad::Bounce() {
    const int limit = config_->helix.safeBounceMax;
    const auto& materials = theme().safeMaterials;
    bounceCount += 1;
    if (bounceCount != limit) {
        // With no limit the pads never turn deadly and keep their fresh colour.
        const int count = std::clamp(bounceCount, 0, std::max(limit, 0));
        const int last = static_cast<int>(materials.size()) - 1;
        const int index = limit > 0 ? last * count / limit : 0;
        Paint(BhvTags::SafePiece, materials[static_cast<std::size_t>(index)]);
        return;
    }
    // Each piece gets its last colour here, before its tag changes; afterwards `Paint` would no
    // longer match it as safe.
    for (const auto& piece : pieces) {
        if (piece && piece->CompareTag(BhvTags::SafePiece)) {
            if (auto* renderer = piece->GetComponentInChildren<Engine::Renderer>(true)) {
                renderer->material_set(materials.back().asset());
            }
            TagRecursively(piece->transform(), BhvTags::DeathPiece);
        }
    }
}

void HelixPad::Explode(bool crash) {
    for (const auto& piece : pieces) {
        if (piece) {
            ExplodePiece(*piece, crash);
        }
    }
    DestroySelf();
}

void HelixPad::ExplodePiece(const Engine::GameObject& piece, bool crash) {
    Engine::GameObject* launched =
        fragments_->Launch(piece.name(), crash, piece.transform().position(), piece.transform().rotation());
    if (launched == nullptr) {
        return;  // no fragments for this piece
    }
    Engine::GameObject& instance = *launched;
    const auto& settings = config_->helixPiece;
    const MaterialRef& colour = theme().safeMaterials.front();
    auto push = [&](Engine::Ballistic& body, const glm::vec3& direction) {
        const float force = RandomUtil::Range(settings.minForce, settings.maxForce);
        body.AddRelativeForce(direction * force);
    };
    if (instance.transform().childCount() == 0) {
        if (auto* renderer = instance.GetComponent<Engine::Renderer>()) {
            renderer->material_set(colour.asset());
        }
        if (auto* body = instance.GetComponent<Engine::Ballistic>()) {
            push(*body, glm::vec3(0.0f, 0.0f, -1.0f));
        }
        events_->sigFragments.Fire(instance);
        return;
    }
    for (Engine::Transform* child : instance.transform().children()) {
        Engine::GameObject& part = child->gameObject();
        if (auto* renderer = part.GetComponent<Engine::Renderer>()) {
            renderer->material_set(colour.asset());
        }
        if (auto* body = part.GetComponent<Engine::Ballistic>()) {
            const glm::vec3 direction = RandomUtil::RandomCone(glm::radians(settings.angle), glm::vec3(0.0f, 0.0f, -1.0f));
            push(*body, direction);
        }
    }
    events_->sigFragments.Fire(instance);
}

// `EvKill` stops here with a log line; other events go on to the base class.
void HelixPad::OnEvent(Engine::GameObject* sender, const Quor::World::IEvent& ev) {
    if (dynamic_cast<const EvKill*>(&ev) != nullptr) {
        Engine::Log::Info("Pad", "Kill");
        return;
    }
    GameBehaviour::OnEvent(sender, ev);
}

}  // namespace Main::Game::Details
