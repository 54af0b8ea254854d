// The floating texts of play ("+9", "x5", "CRASH") as the player sees them: a seeded run played
// through a streak of eight passes and a fever's crash, the texts of every frame measured by
// their glyphs on screen. None covers the score, the fever label or another floating text.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "game/details/Autopilot.h"
#include "tests/support/app/AppFixture.h"
#include "ui/details/UIHUD.h"

namespace {

using Main::Game::Details::Autopilot;

bool Overlap(const Engine::Box2D& a, const Engine::Box2D& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
           b.min.y < a.min.y + a.size.y;
}

// Drawn and not faded out: what the eye reads.
bool Seen(const Engine::DrawnText& drawn) {
    return drawn.ink.size.x > 0.0f && drawn.text->color.a > 0.1f && drawn.view->alpha() > 0.1f;
}

class FloatingTextsTest : public AppTesting::AppFixture {};

TEST_F(FloatingTextsTest, AStreakOfEightAndACrashKeepClearOfTheHudAndOfEachOther) {
    Engine::Random::InitState(7);
    Open();
    Engine::GameObject& pilot = runtime().scene().CreateGameObject("Autopilot");
    runtime().scene().DontDestroyOnLoad(pilot);
    pilot.AddComponent<Autopilot>(player());
    GoGame();
    auto* hud = Find<Main::UI::Details::UIHUD>();
    ASSERT_NE(hud, nullptr);
    Engine::GameObject* folder = runtime().scene().Find("Canvas");
    ASSERT_NE(folder, nullptr) << "no canvas for floating texts";
    const Engine::Canvas* floating = folder->GetComponentInParent<Engine::Canvas>();
    ASSERT_NE(floating, nullptr);
    Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Default();

    int longestStreak = 0;
    bool crashSeen = false;
    int framesWithTexts = 0;
    int faults = 0;
    for (int frame = 0; frame < 60 * 120 && (longestStreak < 8 || !crashSeen); ++frame) {
        Step();
        longestStreak = std::max(longestStreak, world().breakPadInRow());
        std::vector<Engine::DrawnText> texts;
        for (const Engine::DrawnText& drawn : floating->DrawnTexts(atlas)) {
            if (Seen(drawn)) {
                texts.push_back(drawn);
                crashSeen = crashSeen || drawn.text->text() == "CRASH";
            }
        }
        if (texts.empty()) {
            continue;
        }
        ++framesWithTexts;
        std::vector<Engine::DrawnText> hudTexts;
        for (const Engine::DrawnText& drawn : hud->canvas().DrawnTexts(atlas)) {
            if (Seen(drawn)) {
                hudTexts.push_back(drawn);
            }
        }
        for (std::size_t i = 0; i < texts.size() && faults < 5; ++i) {
            for (const Engine::DrawnText& fixed : hudTexts) {
                if (Overlap(texts[i].ink, fixed.ink)) {
                    ++faults;
                    ADD_FAILURE() << "frame " << frame << ": '" << texts[i].text->text() << "' covers the HUD's "
                                  << fixed.view->gameObject().name() << " '" << fixed.text->text() << "'";
                }
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (Overlap(texts[i].ink, texts[j].ink)) {
                    ++faults;
                    ADD_FAILURE() << "frame " << frame << ": '" << texts[i].text->text() << "' covers '"
                                  << texts[j].text->text() << "'";
                }
            }
        }
    }
    EXPECT_GE(longestStreak, 8) << "the run never passed eight pads in a row";
    EXPECT_TRUE(crashSeen) << "no fever ended with CRASH";
    EXPECT_GT(framesWithTexts, 100);
}

}  // namespace
