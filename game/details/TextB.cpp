#include "game/details/TextB.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Main::Game::Details {

TextB* TextB::Factory::Spawn(const Engine::Template& prefab) {
    TextB* text = pool_.Get(prefab);
    text->config = text->made_;
    lane_.Forget(text->gameObject());  // the lane's place of its last use is not this text's
    return text;
}

TextB* TextB::Factory::Create(const Engine::Template& prefab, const glm::vec3& pos, const std::string& text) {
    TextB* created = Spawn(prefab);
    created->Initialize(pos, text, nullptr);
    return created;
}

TextB* TextB::Factory::CreateByViewPoint(const Engine::Template& prefab, const glm::vec3& pos,
                                         const std::string& text) {
    const Engine::Camera* camera = Engine::Camera::main();
    glm::vec3 screen = camera != nullptr ? camera->ViewportToScreenPoint(pos) : pos;
    TextB* created = Spawn(prefab);
    const auto* canvas = created->gameObject().GetComponentInParent<Engine::Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float width = canvas != nullptr ? canvas->rect().size.x : 0.0f;
    const FloatingTextLane::Place place = lane_.Claim(created->gameObject(), created->config.banner, width);
    screen += glm::vec3(place.offset * scale, 0.0f);
    created->Initialize(screen, text, nullptr);
    return created;
}

// A quartic in `t` that reaches 1 at t = 1 for every `ease`. With ease 0.5, b and d are 0 and a is
// 0.125, so the bracket is 1 + t - t = 1 and the result is plain `t`.
float TextB::EaseCubic(float ease, float t) {
    const float a = std::pow(ease, 3.0f);
    const float b = std::pow(2.0f * ease - 1.0f, 3.0f);
    const float c = std::pow(t, 3.0f);
    const float d = 1.0f - 2.0f * ease;
    return (t * t * (d * d * 4.0f * ease) + (4.0f * ease * ease + 2.0f * ease * t - 8.0f * a * t) - b * c) * t;
}

void TextB::Inject(Engine::Container& container) {
    GameBehaviour::Inject(container);
    PlaceUnder(HierarchyFolders::FolderType::Canvas);
    uiText = gameObject().GetComponentInChildren<Engine::UIText>(true);
    uiImage = gameObject().GetComponentInChildren<Engine::UIImage>(true);
    made_ = config;
}

void TextB::Initialize(const glm::vec3& pos, const std::string& text, Engine::GameObject* linkTo) {
    life = Quor::Base::MiniTimer(config.lifeTime);
    if (uiText != nullptr) {
        uiText->text_set(text);
    }
    link = Engine::WeakRef<Engine::GameObject>(linkTo);
    relativePosition = ToCanvas(pos);
    transform().localPosition_set(relativePosition);
    if (Engine::GameObject* linked = link.get()) {
        relativePosition = linked->transform().InverseTransformPoint(relativePosition);
    }
    Subscribe();
    if (config.lifeTime > 0.0f) {
        Apply(GetFrame(EaseCubic(config.ease, 0.0f)));  // a reused text shows its first look, not its last
    }
}

glm::vec3 TextB::ToCanvas(const glm::vec3& screen) const {
    const auto* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
    return canvas != nullptr ? glm::vec3(canvas->ScreenToCanvas(glm::vec2(screen)), 0.0f) : screen;
}

void TextB::PostTick(float dt) {
    if (config.lifeTime <= 0.0f) {
        return;
    }
    if (life.Update(dt)) {
        gameObject().SetActive(false);
        return;
    }
    Apply(GetFrame(EaseCubic(config.ease, life.Progress())));
}

// Fewer than two keyframes give nothing to interpolate, so the text shows plain: white, black
// outline, full size. Otherwise the keyframes should be in time order and cover 0 to 1, since a
// `t` outside them leaves the scale at zero.
TextB::AnimFrame TextB::GetFrame(float t) const {
    AnimFrame frame;
    frame.time = t;
    const auto& frames = config.animFrames;
    if (frames.size() < 2) {
        frame.frontcolor = glm::vec4(1.0f);
        frame.backcolor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        frame.scale = glm::vec2(1.0f);
        return frame;
    }
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const AnimFrame& a = frames[i];
        const AnimFrame& b = frames[i + 1];
        if (a.time <= t && t <= b.time) {
            const float span = b.time - a.time;
            // With scale 1 at time 0.2 and 2 at 0.6, t = 0.3 gives u = 0.25 and scale 1.25. Two
            // keyframes at the same time have no span, and the later one is taken instead of
            // dividing by zero.
            const float u = span > 0.0f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
            frame.frontcolor = glm::mix(a.frontcolor, b.frontcolor, u);
            frame.backcolor = glm::mix(a.backcolor, b.backcolor, u);
            frame.scale = glm::mix(a.scale, b.scale, u);
            frame.angle = a.angle + (b.angle - a.angle) * u;
            frame.height = a.height + (b.height - a.height) * u;
        }
    }
    return frame;
}

void TextB::Apply(const AnimFrame& frame) {
    const Engine::GameObject* linked = link.get();
    const glm::vec3 anchor = linked != nullptr ? linked->transform().TransformPoint(relativePosition) : relativePosition;
    transform().localPosition_set(anchor + transform().up() * frame.height);
    transform().localRotation_set(glm::angleAxis(glm::radians(frame.angle), glm::vec3(0.0f, 0.0f, 1.0f)));
    transform().localScale_set(glm::vec3(frame.scale, 1.0f));
    if (uiText != nullptr) {
        // The outline is an 8-bit colour.
        uiText->outlineColor = glm::round(frame.backcolor * 255.0f) / 255.0f;
        uiText->color = frame.frontcolor;
    }
    if (uiImage != nullptr) {
        uiImage->color = frame.frontcolor;
    }
}

void TextB::OnEnable() {
    JoinWorld();
    Subscribe();
}

void TextB::OnDisable() {
    Unsubscribe();
    LeaveWorld();
}

void TextB::Subscribe() {
    if (!subscribed_ && tickControl != nullptr) {
        tickControl->sigPost.Add<&TextB::PostTick>(this);
        subscribed_ = true;
    }
}

void TextB::OnDestroy() {
    GameBehaviour::OnDestroy();
    Unsubscribe();
}

void TextB::Unsubscribe() {
    if (subscribed_) {
        tickControl->sigPost.Remove<&TextB::PostTick>(this);
        subscribed_ = false;
    }
}

}  // namespace Main::Game::Details
