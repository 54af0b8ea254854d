// The screens shipped under assets/UI build without errors and bind every handler their
// screen classes offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/ui/ViewSwitcher.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

struct ShippedScreen {
    const char* name;
    std::vector<std::string> handlers;  ///< of buttons, each clicked once
    std::vector<std::string> sliders;   ///< of sliders, offered but not clicked
    std::vector<std::string> texts;
    std::vector<std::string> animations;
};

class GameScreensTest : public Testing::EngineFixture {};

TEST_F(GameScreensTest, EveryShippedScreenBuildsAndBindsItsHandlers) {
    // the repository's assets, found from this file (tests/engine/ui/)
    Engine::AssetStore store(Testing::AssetFolder::Shipped());
    Engine::ScreenMarkup::RegisterLoader(store);
    const ShippedScreen screens[] = {
        {"UI/HUD", {"OnNextButton", "OnPauseButton", "OnCollectButton"}, {"OnFeverHintDone"},
         {"Score", "Best", "Level", "Fever", "FeverHint", "LevelClear", "CurrentLevel", "NextLevel"},
         {"ScoreLabelAnimation", "FeverHintAnimation", "NextTurnButtonAnimation", "CollectButtonAnimation"}},
        {"UI/MainMenu", {}, {}, {"Title", "Hint", "BestScore"}, {"HintAnimation"}},
        {"UI/Result", {"OnRetryButton", "OnContinueButton", "OnCloseButton"}, {}, {"Score", "Best", "NewBest", "RetryLabel"}, {}},
        {"UI/Pause", {"OnResumeButton", "OnSfxButton", "OnShakeButton", "OnQuitButton"}, {"OnMusicVolume", "OnSfxVolume"},
         {"SfxLabel", "ShakeLabel"}, {}},
        {"UI/EdgeFlash", {}, {"OnFlashFinished"}, {}, {"FlashAnimation"}},
        {"UI/Splash", {}, {}, {"Title"}, {"TitleAnimation"}},
    };
    for (const ShippedScreen& screen : screens) {
        Testing::LogRecorder log;
        auto markup = store.Load<Engine::ScreenMarkup>(screen.name);
        ASSERT_NE(markup, nullptr) << screen.name;
        Engine::ScreenHandlers handlers;
        std::vector<std::string> called;
        for (const std::string& name : screen.handlers) {
            handlers[name] = [&called, name] { called.push_back(name); };
        }
        for (const std::string& name : screen.sliders) {
            handlers[name] = [] {};
        }
        Engine::GameObject& root = Engine::ScreenBuilder::Build(scene(), *markup, handlers, nullptr, &store);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << screen.name;
        for (Engine::UIButton* button : root.GetComponentsInChildren<Engine::UIButton>(true)) {
            button->Click();
        }
        EXPECT_EQ(called.size(), screen.handlers.size()) << screen.name;
        for (const std::string& text : screen.texts) {
            EXPECT_NE(Engine::ScreenBuilder::Find<Engine::UIText>(root, text), nullptr) << screen.name << " " << text;
        }
        for (const std::string& animation : screen.animations) {
            EXPECT_NE(Engine::ScreenBuilder::FindAnimation(root, animation), nullptr) << screen.name << " " << animation;
        }
    }
}

TEST_F(GameScreensTest, TheResultDialogKeepsClicksOffTheHudBelowIt) {
    Engine::AssetStore store(Testing::AssetFolder::Shipped());
    Engine::ScreenMarkup::RegisterLoader(store);
    std::vector<std::string> called;
    auto record = [&](const char* name) { return [&called, name] { called.push_back(name); }; };
    Engine::GameObject& result = Engine::ScreenBuilder::Build(
        scene(), *store.Load<Engine::ScreenMarkup>("UI/Result"),
        {{"OnRetryButton", record("retry")}, {"OnContinueButton", record("continue")}, {"OnCloseButton", record("close")}});
    Engine::ScreenBuilder::Build(scene(), *store.Load<Engine::ScreenMarkup>("UI/HUD"),
                                 {{"OnPauseButton", record("pause")}, {"OnNextButton", record("next")},
                                  {"OnCollectButton", record("collect")}, {"OnFeverHintDone", [] {}}},
                                 nullptr, &store);
    Engine::ScreenPointer pointer;
    const glm::vec2 pause{720 - 56, 1280 - 60};  // the HUD's pause button, top right at 720 x 1280
    auto click = [&] {
        const auto canvases = Engine::ScreenPointer::Canvases(scene());
        for (Engine::Canvas* canvas : canvases) {
            canvas->screenSize_set({720, 1280});
        }
        pointer.Down(canvases, pause);
        pointer.Up(canvases, pause);
    };
    click();
    EXPECT_TRUE(called.empty());  // on the dialog's shade
    result.SetActive(false);
    click();
    EXPECT_EQ(called, (std::vector<std::string>{"pause"}));
}

}  // namespace
