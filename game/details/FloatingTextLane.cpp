#include "game/details/FloatingTextLane.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Main::Game::Details {

namespace {
// The centre first, then its sides: a lone score stands where the eye expects it.
constexpr std::array<int, FloatingTextLane::kColumns> kPreference{1, 0, 2};
}  // namespace

glm::vec2 FloatingTextLane::ColumnOffset(int column, float canvasWidth) {
    const float spacing = std::min(kColumnSpacing, canvasWidth / static_cast<float>(kColumns));
    return {spacing * static_cast<float>(column - 1), 0.0f};
}

void FloatingTextLane::GiveWay(Slot& slot) {
    if (Engine::GameObject* old = slot.text.get()) {
        old->SetActive(false);  // hidden at once, for its factory to hand out again
    }
    slot.text = {};
}

bool FloatingTextLane::Standing(const Slot& slot) {
    const Engine::GameObject* text = slot.text.get();
    return text != nullptr && text->activeSelf();
}

void FloatingTextLane::Forget(const Engine::GameObject& text) {
    auto forget = [&text](Slot& slot) {
        if (slot.text.get() == &text) {
            slot.text = {};
        }
    };
    std::for_each(columns_.begin(), columns_.end(), forget);
    forget(banner_);
}

FloatingTextLane::Place FloatingTextLane::Claim(Engine::GameObject& text, bool banner, float canvasWidth) {
    if (banner) {
        GiveWay(banner_);
        banner_ = {Engine::WeakRef<Engine::GameObject>(text), claims_++};
        return {-1, {0.0f, -kBannerDrop}};
    }
    int column = -1;
    for (int candidate : kPreference) {
        if (!Standing(columns_[static_cast<std::size_t>(candidate)])) {
            column = candidate;
            break;
        }
    }
    if (column < 0) {
        column = kPreference[0];
        for (int candidate : kPreference) {
            if (columns_[static_cast<std::size_t>(candidate)].claimedAt < columns_[static_cast<std::size_t>(column)].claimedAt) {
                column = candidate;
            }
        }
    }
    Slot& slot = columns_[static_cast<std::size_t>(column)];
    GiveWay(slot);
    slot = {Engine::WeakRef<Engine::GameObject>(text), claims_++};
    newest_ = column;
    return {column, ColumnOffset(column, canvasWidth)};
}

std::optional<int> FloatingTextLane::newestColumn() const {
    if (newest_ < 0 || !Standing(columns_[static_cast<std::size_t>(newest_)])) {
        return std::nullopt;
    }
    return newest_;
}

}  // namespace Main::Game::Details
