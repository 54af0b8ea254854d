#include "engine/render/FadeOut.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Engine {

FadeBudget::FadeBudget(int cap) : cap_(cap) {
    if (cap < 1) {
        throw std::invalid_argument("cap");
    }
}

int FadeBudget::liveCount() const {
    return static_cast<int>(std::count_if(members_.begin(), members_.end(), [](const FadeOut* m) { return !m->retiring(); }));
}

void FadeBudget::Join(FadeOut& member) {
    members_.push_back(&member);
    int live = liveCount();
    // The newcomer is at the back, so older members go first. With a cap of 2 and three live, the
    // first live one retires, the count drops to 2 and the loop stops; retired members stay listed
    // but no longer count.
    for (FadeOut* oldest : members_) {
        if (live <= cap_) {
            break;
        }
        if (!oldest->retiring()) {
            oldest->Retire();
            --live;
        }
    }
}

void FadeBudget::Leave(const FadeOut& member) { std::erase(members_, &member); }

FadeOut::FadeOut(const FadeSettings& settings, std::shared_ptr<FadeBudget> budget)
    : settings_(settings), budget_(std::move(budget)) {
    // The negated comparisons here also reject NaN.
    if (!(settings.lifetime > 0.0f)) {
        throw std::invalid_argument("lifetime");
    }
    if (!(settings.opaqueShare >= 0.0f && settings.opaqueShare < 1.0f)) {
        throw std::invalid_argument("opaqueShare");
    }
    if (!(settings.removeBelow >= 0.0f && settings.removeBelow < 1.0f)) {
        throw std::invalid_argument("removeBelow");
    }
    if (!(settings.retireSeconds > 0.0f)) {
        throw std::invalid_argument("retireSeconds");
    }
    fadeFrom_ = settings.lifetime * settings.opaqueShare;
    fadeSpan_ = settings.lifetime - fadeFrom_;
}

FadeOut::FadeOut(const FadeOut& other) : Behaviour(other), settings_(other.settings_), budget_(other.budget_) {
    // Recomputed from the settings, because Retire may have overwritten the other object's fade
    // times.
    fadeFrom_ = settings_.lifetime * settings_.opaqueShare;
    fadeSpan_ = settings_.lifetime - fadeFrom_;
}

FadeOut::~FadeOut() { LeaveBudget(); }

void FadeOut::LeaveBudget() {
    if (joined_ && budget_) {
        budget_->Leave(*this);
    }
    joined_ = false;
}

float FadeOut::alpha() const {
    if (age_ <= fadeFrom_) {
        return fadeAlpha_;
    }
    // With a lifetime of 3 and an opaque share of 0.5, age 2.25 gives 1 - 0.75 / 1.5 = 0.5.
    return fadeAlpha_ * std::max(0.0f, 1.0f - (age_ - fadeFrom_) / fadeSpan_);
}

void FadeOut::Retire() {
    // Read before the fade fields change, since alpha depends on them; this keeps the fade from
    // jumping.
    const float now = alpha();
    retiring_ = true;
    fadeFrom_ = age_;
    fadeAlpha_ = now;
    // A half-faded object gets half the time, 0.4 * 0.5 = 0.2 seconds; the floor keeps alpha from
    // dividing by zero.
    fadeSpan_ = std::max(settings_.retireSeconds * now, 1e-3f);
}

void FadeOut::Update() { Advance(time().deltaTime()); }

// A hidden object shows nothing, so it leaves its place under the cap to those that do.
void FadeOut::OnDisable() { LeaveBudget(); }

void FadeOut::OnDestroy() { LeaveBudget(); }

void FadeOut::Restart() {
    LeaveBudget();
    begun_ = false;
    retiring_ = false;
    removed_ = false;
    age_ = 0.0f;
    fadeFrom_ = settings_.lifetime * settings_.opaqueShare;
    fadeSpan_ = settings_.lifetime - fadeFrom_;
    fadeAlpha_ = 1.0f;
}

void FadeOut::Advance(float seconds) {
    if (removed_) {
        return;
    }
    if (!begun_) {
        begun_ = true;
        baseScale_ = transform().localScale();
    }
    if (!joined_ && budget_) {
        joined_ = true;
        budget_->Join(*this);
    }
    age_ += seconds;
    const float a = alpha();
    if (a <= 0.0f || a < settings_.removeBelow) {
        removed_ = true;
        if (settings_.end == FadeEnd::Hide) {
            gameObject().SetActive(false);
        } else {
            scene().Destroy(gameObject());
        }
        return;
    }
    Apply();
}

void FadeOut::Apply() {
    auto* renderer = GetComponent<Renderer>();
    const float a = alpha();
    if (renderer != nullptr && renderer->material()) {
        // The material is shared with other fragments: fade a copy of whatever is set now,
        // refilling the copy made before when there is one.
        if (renderer->material() != ownMaterial_) {
            if (ownMaterial_) {
                *ownMaterial_ = *renderer->material();
            } else {
                ownMaterial_ = std::make_shared<Material>(*renderer->material());
            }
            baseAlpha_ = ownMaterial_->color().a;
            renderer->material_set(ownMaterial_);
        }
        Color color = ownMaterial_->color();
        color.a = baseAlpha_ * a;
        ownMaterial_->color_set(color);
    }
    if (settings_.shrink) {
        transform().localScale_set(baseScale_ * a);
    }
}

}  // namespace Engine
