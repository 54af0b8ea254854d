#include "game/details/feel/StreakCounter.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"

namespace Main::Game::Details {

namespace {
constexpr float kRise = 80.0f;  ///< canvas units over its life, as the score text climbs
}  // namespace

StreakCounter::StreakCounter(Engine::Scene& scene, Engine::Transform* canvas, const Engine::Template& label,
                             const glm::vec3& scoreViewPoint, const FloatingTextLane& lane,
                             Engine::WeakRef<Engine::Camera> camera)
    : scoreViewPoint_(scoreViewPoint), lane_(lane), camera_(std::move(camera)) {
    for (Badge& badge : badges_) {
        Engine::GameObject& object = scene.Instantiate(label, canvas);
        object.SetActive(false);
        badge.object = Engine::WeakRef<Engine::GameObject>(object);
        badge.text = object.GetComponentInChildren<Engine::UIText>(true);
    }
}

void StreakCounter::Show(int streak) {
    const std::optional<int> column = lane_.newestColumn();
    if (!column) {
        return;  // no score text to stand over
    }
    Badge& badge = badges_[static_cast<std::size_t>(*column)];
    Engine::GameObject* object = badge.object.get();
    if (object == nullptr || badge.text == nullptr) {
        return;
    }
    newest_ = *column;
    badge.claim = lane_.claimOf(*column);
    char digits[16];
    auto end = fmt::format_to_n(digits, sizeof(digits) - 1, "x{0}", streak).out;
    badge.text->text_set(std::string(digits, end));  // short enough to stay off the heap
    const Engine::Camera* camera = camera_.get();
    const glm::vec3 screen = camera != nullptr ? camera->ViewportToScreenPoint(scoreViewPoint_) : scoreViewPoint_;
    const auto* canvas = object->GetComponentInParent<Engine::Canvas>();
    const glm::vec3 onCanvas = canvas != nullptr ? glm::vec3(canvas->ScreenToCanvas(glm::vec2(screen)), 0.0f) : screen;
    const float width = canvas != nullptr ? canvas->rect().size.x : 0.0f;
    badge.at = onCanvas + glm::vec3(FloatingTextLane::ColumnOffset(*column, width), 0.0f) + glm::vec3(0.0f, kAboveScore, 0.0f);
    badge.age = 0.0f;
    object->SetActive(true);
    Tick(0.0f);
}

void StreakCounter::Tick(float dt) {
    for (Badge& badge : badges_) {
        Engine::GameObject* object = badge.object.get();
        if (object == nullptr || !object->activeSelf()) {
            continue;
        }
        badge.age += dt;
        const float t = badge.age / kSeconds;
        if (t >= 1.0f || lane_.claimOf(static_cast<int>(&badge - badges_.data())) != badge.claim) {
            object->SetActive(false);
            continue;
        }
        // Pops in large, settles within a tenth of its life, climbs and fades out at the end.
        const float pop = 1.0f + 0.3f * std::max(0.0f, 1.0f - t * 8.0f);
        object->transform().localScale_set(glm::vec3(pop, pop, 1.0f));
        const float climb = 1.0f - (1.0f - t) * (1.0f - t);
        object->transform().localPosition_set(badge.at + glm::vec3(0.0f, kRise * climb, 0.0f));
        const float alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        badge.text->color.a = alpha;
        badge.text->outlineColor.a = alpha;
    }
}

const char* StreakCounter::newest() const {
    return newest_ < 0 ? "" : badges_[static_cast<std::size_t>(newest_)].text->text().c_str();
}

}  // namespace Main::Game::Details
