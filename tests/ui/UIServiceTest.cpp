#include "ui/details/UIService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Main::UI {
namespace {

struct HudStandIn : Engine::Lifetime, IUIHUD {
    bool isVisible() const override { return false; }
    void Show() override {}
    void Hide() override {}
    void SetScore(std::int32_t) override {}
    void SetLevel(std::int32_t) override {}
    void SetBestScore(std::int32_t) override {}
    void SetFeverGauge(std::int32_t) override {}
    void SetFeverGaugeMax(std::int32_t) override {}
    void ShowLevelClear(bool) override {}
    void onPause_set(std::function<void()>) override {}
};

TEST(UIServiceTest, PanelSlotReadsNoneOnceItsOwnerIsGone) {
    Details::UIService service{UISetting{}};
    EXPECT_EQ(service.hud(), nullptr);

    auto first = std::make_unique<HudStandIn>();
    service.hud_set(PanelRef<IUIHUD>(*first, *first));
    EXPECT_EQ(service.hud(), first.get());

    // A panel of the next scene replaces the slot; the one before it no longer matters.
    HudStandIn second;
    service.hud_set(PanelRef<IUIHUD>(second, second));
    first.reset();
    EXPECT_EQ(service.hud(), &second);

    auto third = std::make_unique<HudStandIn>();
    service.hud_set(PanelRef<IUIHUD>(*third, *third));
    third.reset();
    EXPECT_EQ(service.hud(), nullptr);
}

}  // namespace
}  // namespace Main::UI
