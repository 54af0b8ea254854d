// Every screen of assets/UI laid out at phone and desktop shapes, with the longest texts its
// screen class shows: each text stays inside its button or panel (or the screen), and the
// HUD's parts keep clear of each other.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

struct Size {
    int width;
    int height;
};

// Phones from 16:9 to 21:9 upright and on their side, and desktop windows.
const Size kShapes[] = {{720, 1280}, {1280, 720}, {360, 640}, {1080, 2340}, {360, 780},  {414, 896},
                        {1080, 2520}, {2340, 1080}, {1366, 768}, {540, 960}};

// The longest text each named label gets from its screen class.
const std::map<std::string, std::string> kLongest = {
    {"Score", "888888"},          {"Best", "Best: 888888"},           {"Level", "Level: 888"},
    {"Fever", "Fever: 100/100"},  {"CurrentLevel", "888"},            {"NextLevel", "889"},
    {"RetryLabel", "Watch a video, retry"}, {"SfxLabel", "Sound effects: Off"},
    {"ShakeLabel", "Reduced motion: Off"},  {"BestScore", "Best: 888888"},
    {"FeverHint", "Double-tap to crash!"},
};

std::string Text(const Engine::GameObject& object) {
    const auto* view = object.GetComponent<Engine::View>();
    return object.name().empty() && view != nullptr ? "(unnamed)" : object.name();
}

bool Inside(const Engine::Box2D& inner, const Engine::Box2D& outer) {
    constexpr float kSlack = 1.0f;  // a pixel of anti-aliasing
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x + kSlack &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y + kSlack;
}

bool Overlap(const Engine::Box2D& a, const Engine::Box2D& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
           b.min.y < a.min.y + a.size.y;
}

std::string Describe(const Engine::Box2D& box) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", box.min.x, box.min.y, box.size.x, box.size.y);
}

// What a text must stay within: the nearest button above it, or the nearest view drawn on a
// plate of its own (an image of its full size as a child); none: the screen.
const Engine::View* Frame(const Engine::GameObject& textObject) {
    for (const Engine::Transform* node = textObject.transform().parent(); node != nullptr; node = node->parent()) {
        const Engine::GameObject& object = node->gameObject();
        const auto* view = object.GetComponent<Engine::View>();
        if (view == nullptr) {
            continue;
        }
        if (object.GetComponent<Engine::UIButton>() != nullptr) {
            return view;
        }
        for (const Engine::Transform* child : node->children()) {
            const auto* plate = child->gameObject().GetComponent<Engine::View>();
            if (plate != nullptr && child->gameObject().GetComponent<Engine::UIImage>() != nullptr &&
                plate->size == glm::vec2(0.0f)) {
                return view;
            }
        }
    }
    return nullptr;
}

// The bounds of a view with everything drawn below it (a badge may hang over its bar's end).
std::optional<Engine::Box2D> Extent(const Engine::Canvas& canvas, const Engine::View& part) {
    std::optional<Engine::Box2D> extent;
    for (const auto* view : part.gameObject().GetComponentsInChildren<Engine::View>(false)) {
        const auto bounds = canvas.ScreenBounds(*view);
        if (!bounds) {
            continue;
        }
        if (!extent) {
            extent = bounds;
            continue;
        }
        const glm::vec2 low = glm::min(extent->min, bounds->min);
        const glm::vec2 high = glm::max(extent->min + extent->size, bounds->min + bounds->size);
        extent = Engine::Box2D{low, high - low};
    }
    return extent;
}

// What the HUD shows during play, each with what belongs to it: the visible views below `node`
// that draw a text, a bar or a button; a bare grouping view is looked into, a plate left out.
std::vector<const Engine::View*> Parts(const Engine::Transform& node) {
    std::vector<const Engine::View*> parts;
    for (const Engine::Transform* child : node.children()) {
        const Engine::GameObject& object = child->gameObject();
        const auto* view = object.GetComponent<Engine::View>();
        if (view == nullptr || !view->visible() || !object.activeSelf()) {
            continue;
        }
        const bool grouping = view->size == glm::vec2(0.0f) && object.GetComponent<Engine::UIImage>() == nullptr;
        if (grouping) {
            const auto inner = Parts(*child);
            parts.insert(parts.end(), inner.begin(), inner.end());
        } else if (!object.GetComponentsInChildren<Engine::UIText>().empty() ||
                   !object.GetComponentsInChildren<Engine::UIProgressBar>().empty() ||
                   !object.GetComponentsInChildren<Engine::UIButton>().empty()) {
            parts.push_back(view);
        }
    }
    return parts;
}

class ScreenLayoutTest : public Testing::EngineFixture {
protected:
    ScreenLayoutTest() : store_(Testing::AssetFolder::Shipped()) { Engine::ScreenMarkup::RegisterLoader(store_); }

    // The screen built with every handler it names, its labels at their longest, and every
    // view it may show made visible (a hidden banner is still a place it draws).
    Engine::Canvas& Build(const std::string& asset) {
        std::ifstream file(Testing::AssetFolder::Shipped() / (asset + ".xml"));
        std::stringstream markup;
        markup << file.rdbuf();
        const std::string source = markup.str();
        Engine::ScreenHandlers handlers;
        const std::regex handler(R"(on[A-Z][a-zA-Z]*="([A-Za-z]+)\")");
        for (std::sregex_iterator it(source.begin(), source.end(), handler), end; it != end; ++it) {
            handlers[(*it)[1]] = [] {};
        }
        Engine::GameObject& root = Engine::ScreenBuilder::Build(scene(), *store_.Load<Engine::ScreenMarkup>(asset), handlers, nullptr, &store_);
        for (auto* text : root.GetComponentsInChildren<Engine::UIText>(true)) {
            if (auto found = kLongest.find(text->gameObject().name()); found != kLongest.end()) {
                text->text_set(found->second);
            }
        }
        return *root.GetComponent<Engine::Canvas>();
    }

    Engine::AssetStore store_;
    Engine::GlyphAtlas& atlas_ = Engine::GlyphAtlas::Default();
};

TEST_F(ScreenLayoutTest, EveryTextStaysInsideItsButtonOrPanelAtEveryShape) {
    std::vector<std::string> screens;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::AssetFolder::Shipped() / "UI")) {
        if (entry.path().extension() == ".xml") {
            screens.push_back("UI/" + entry.path().stem().string());
        }
    }
    ASSERT_GE(screens.size(), 6u);
    for (const std::string& asset : screens) {
        Engine::Canvas& canvas = Build(asset);
        // The views a screen shows only at times (the banner, a content view) are laid out too.
        for (auto* view : canvas.gameObject().GetComponentsInChildren<Engine::View>(true)) {
            view->visible_set(true);
            view->alpha_set(1.0f);
        }
        int texts = 0;
        for (const Size& shape : kShapes) {
            canvas.screenSize_set({static_cast<float>(shape.width), static_cast<float>(shape.height)});
            const Engine::Box2D screen{{0.0f, 0.0f}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
            for (const Engine::DrawnText& drawn : canvas.DrawnTexts(atlas_)) {
                if (drawn.ink.size == glm::vec2(0.0f)) {
                    continue;
                }
                ++texts;
                const Engine::GameObject& object = drawn.view->gameObject();
                const std::string where = fmt::format("{0} '{1}' ({2}) at {3}x{4}: ink {5}", asset, drawn.text->text(),
                                                      Text(object), shape.width, shape.height, Describe(drawn.ink));
                EXPECT_TRUE(Inside(drawn.ink, screen)) << where << " leaves the screen";
                if (const Engine::View* frame = Frame(object)) {
                    const auto bounds = canvas.ScreenBounds(*frame);
                    ASSERT_TRUE(bounds) << where;
                    EXPECT_TRUE(Inside(drawn.ink, *bounds))
                        << where << " spills out of " << frame->gameObject().name() << " " << Describe(*bounds);
                }
            }
        }
        if (!canvas.gameObject().GetComponentsInChildren<Engine::UIText>(true).empty()) {
            EXPECT_GT(texts, 0) << asset << " drew no text";
        }
        scene().DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(ScreenLayoutTest, TheHudsPartsKeepClearOfEachOtherAtEveryShape) {
    Engine::Canvas& hud = Build("UI/HUD");
    const std::vector<const Engine::View*> parts = Parts(hud.transform());
    ASSERT_GE(parts.size(), 6u);
    for (const Size& shape : kShapes) {
        hud.screenSize_set({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        const Engine::Box2D screen{{0.0f, 0.0f}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto a = Extent(hud, *parts[i]);
            ASSERT_TRUE(a);
            EXPECT_TRUE(Inside(*a, screen)) << parts[i]->gameObject().name() << " leaves the screen at " << shape.width
                                            << "x" << shape.height << ": " << Describe(*a);
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const auto b = Extent(hud, *parts[j]);
                EXPECT_FALSE(Overlap(*a, *b))
                    << parts[i]->gameObject().name() << " " << Describe(*a) << " overlaps " << parts[j]->gameObject().name()
                    << " " << Describe(*b) << " at " << shape.width << "x" << shape.height;
            }
        }
    }
}

TEST_F(ScreenLayoutTest, ThePausePanelLeavesTheTowerInViewAtEveryShape) {
    Engine::Canvas& pause = Build("UI/Pause");
    const auto& shade = Engine::ScreenBuilder::Require<Engine::UIImage>(pause.gameObject(), "Shade");
    EXPECT_LE(shade.color.a, 0.35f) << "the shade hides the tower";
    const auto& window = Engine::ScreenBuilder::Require<Engine::View>(pause.gameObject(), "Window");
    for (const Size& shape : kShapes) {
        pause.screenSize_set({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        const auto bounds = pause.ScreenBounds(window);
        ASSERT_TRUE(bounds);
        // The upper part of the screen, below the HUD, is where the ball and the next pads are.
        EXPECT_GE(bounds->min.y, 0.45f * static_cast<float>(shape.height))
            << "the panel covers the tower at " << shape.width << "x" << shape.height << ": " << Describe(*bounds);
    }
}

}  // namespace
