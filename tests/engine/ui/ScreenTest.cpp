/*
 * Builds screens from markup text and checks their layout, pointer handling, drawing, animations
 * and error messages. The text goes through ScreenMarkup::Parse and ScreenBuilder::Build, which
 * makes a root object with a Canvas; clicks and draw lists then work on that canvas. The fixture's
 * Build sizes the canvas to half the 720 × 1280 reference, so there 100 markup units are 50
 * pixels. Pointer pixels count up from the bottom of the window, draw list pixels down from its
 * top, and the expected numbers depend on which of the two is meant.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/render/Image.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/ScreenPointer.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISlider.h"
#include "engine/window/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIParticleEffect.h"
#include "engine/ui/UIText.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/ui/ViewSwitcher.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

// A 720 × 1280 layout: a retry button 200 × 100 whose centre sits 100 units left of and 100
// below the top-right corner, a result dialog with two content views.
constexpr const char* kResult = R"(<Screen name="Result" reference="720,1280">
  <Button name="Retry" onClick="OnRetryButton" anchor="1,1" position="-100,-100" size="200,100">
    <Image color="#3070FF"/>
    <Text fontSize="40" outline="#000000">Retry</Text>
  </Button>
  <View name="Window" size="600,400">
    <ViewSwitcher name="ContentViewSwitcher" index="1">
      <View name="First"/>
      <View name="Second"><Text name="Score">0</Text></View>
    </ViewSwitcher>
    <Animation name="Pop" target="Score"><Key time="0" scale="2,2" alpha="0"/><Key time="0.5" position="0,40"/></Animation>
  </View>
</Screen>)";

// Keeps the state the steps of a test share. A second Build replaces both the markup and the
// canvas pointer, so a test that needs the first canvas afterwards has to save it before building
// again.
class ScreenTest : public Testing::EngineFixture {
protected:
    // The text is always parsed under the name UI/Result.xml, whatever it holds, and that name
    // shows up in logged errors. The size is set after the build, because only then is there a
    // canvas to set it on.
    Engine::GameObject& Build(const std::string& text, const Engine::ScreenHandlers& handlers) {
        markup_ = Engine::ScreenMarkup::Parse(text, "UI/Result.xml");
        Engine::GameObject& root = Engine::ScreenBuilder::Build(scene(), *markup_, handlers);
        canvas_ = root.GetComponent<Engine::Canvas>();
        canvas_->screenSize_set({360, 640});  // half the reference size
        return root;
    }
    // Press and release on the same pixel. The canvases are gathered again for the release, so it
    // sees the scene as the press left it.
    void Click(const glm::vec2& pixel) {
        pointer_.Down(Canvases(), pixel);
        pointer_.Up(Canvases(), pixel);
    }
    std::vector<Engine::Canvas*> Canvases() { return Engine::ScreenPointer::Canvases(scene()); }

    // One pointer for the whole test: what a Down captures stays captured until an Up or a Cancel.
    Engine::ScreenPointer pointer_;

    // Held here so that the markup outlives the Build call.
    std::shared_ptr<Engine::ScreenMarkup> markup_;
    // The canvas of the screen built last, owned by its game object; null until the first Build.
    Engine::Canvas* canvas_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(ScreenTest, ButtonRunsItsHandlerThenThePointerClickEntriesAddedAtRunTime) {
    Engine::GameObject& root = Build(kResult, {{"OnRetryButton", [this] { calls_.push_back("retry"); }}});
    auto* retry = Engine::ScreenBuilder::Find<Engine::UIButton>(root, "Retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 0.5f);
    const glm::vec2 centre{360 - 50, 640 - 50};  // pixels, origin bottom left
    Click(centre);
    EXPECT_EQ(calls_, (std::vector<std::string>{"retry"}));

    // The returned id is the only handle for taking the entry out again. Entries run after the
    // handler named in the markup, in the order they were added.
    const int sound = retry->trigger().AddEntry(Engine::EventTriggerType::PointerClick, [this] { calls_.push_back("sound"); });
    Click(centre);
    EXPECT_EQ(calls_, (std::vector<std::string>{"retry", "retry", "sound"}));

    // Shown again, the screen swaps its sound entry instead of adding a second one.
    EXPECT_TRUE(retry->trigger().RemoveEntry(sound));
    EXPECT_FALSE(retry->trigger().RemoveEntry(sound));
    // Declared before the entry that removes it, since that lambda refers to it while the real id
    // is assigned only further down. Both ids are read when a click runs, and by then they are
    // set.
    int second = 0;
    const int once = retry->trigger().AddEntry(Engine::EventTriggerType::PointerClick, [&] {
        calls_.push_back("once");
        retry->trigger().RemoveEntry(once);
        retry->trigger().RemoveEntry(second);  // taken out while the click runs: it does not run
    });
    second = retry->trigger().AddEntry(Engine::EventTriggerType::PointerClick, [this] { calls_.push_back("second"); });
    // The first click records "retry" and "once", and "second" is removed before its turn. The
    // second click records only "retry", because both entries are gone.
    Click(centre);
    Click(centre);
    EXPECT_EQ(calls_, (std::vector<std::string>{"retry", "retry", "sound", "retry", "once", "retry"}));

    calls_.clear();
    pointer_.Down(Canvases(), centre);
    pointer_.Up(Canvases(), {10, 10});  // released elsewhere: no click
    // The button is 100 × 50 pixels around (310, 590), so its left edge is at x = 260 and this
    // click at x = 250 misses it by 10.
    Click({360 - 110, 640 - 50});   // just left of the button
    // A hidden view must not take clicks either, even at the spot where the button was hit before.
    retry->gameObject().GetComponent<Engine::View>()->visible_set(false);
    Click(centre);
    EXPECT_TRUE(calls_.empty());
}

// The HUD with its pause button in the top-right corner, and the result dialog made before it
// but sorted above it, its shade covering the whole screen.
constexpr const char* kHud = R"(<Screen name="HUD" reference="720,1280">
  <Button name="PauseButton" onClick="OnPauseButton" anchor="1,1" pivot="1,1" size="100,100"><Image color="#FFFFFF"/></Button>
</Screen>)";
constexpr const char* kDialog = R"(<Screen name="Dialog" reference="720,1280" sortOrder="1">
  <Image name="Shade" color="#00000090" block="true"/>
  <Button name="RetryButton" onClick="OnRetryButton" size="200,100"><Image color="#3070FF"/></Button>
</Screen>)";

TEST_F(ScreenTest, APressGoesToTheTopmostCanvasAndABlockingViewStopsIt) {
    const Engine::ScreenHandlers handlers = {{"OnPauseButton", [this] { calls_.push_back("pause"); }},
                                             {"OnRetryButton", [this] { calls_.push_back("retry"); }}};
    Engine::GameObject& dialog = Build(kDialog, handlers);
    // Saved now, because the next Build points canvas_ at the HUD.
    Engine::Canvas* dialogCanvas = canvas_;
    Build(kHud, handlers);
    ASSERT_EQ(Canvases(), (std::vector<Engine::Canvas*>{dialogCanvas, canvas_}));  // sort order beats creation order

    // The pause button covers the top-right 50 × 50 pixels, so this is its centre.
    const glm::vec2 pause{360 - 25, 640 - 25};
    pointer_.Down(Canvases(), pause);
    EXPECT_TRUE(pointer_.captured());  // the press is the screens', not the game's
    pointer_.Up(Canvases(), pause);
    EXPECT_FALSE(pointer_.captured());
    Click(pause);  // on the shade, over the pause button
    // The middle of the window, where the dialog's retry button sits; this is the one click so far
    // that runs a handler.
    Click({180, 320});
    EXPECT_EQ(calls_, (std::vector<std::string>{"retry"}));

    // Without the block the shade lets the press through; without the dialog, too.
    Engine::ScreenBuilder::Require<Engine::View>(dialog, "Shade").blocksPointer = false;
    // The shade is still drawn but no longer stops the press, so the HUD's button below gets it.
    Click(pause);
    dialog.SetActive(false);
    Click({180, 320});
    pointer_.Down(Canvases(), {180, 320});
    EXPECT_FALSE(pointer_.captured());  // nothing there: the pointer is the game's
    // Ends the open press without a release, so the next click starts from a clean pointer.
    pointer_.Cancel();
    Click(pause);
    EXPECT_EQ(calls_, (std::vector<std::string>{"retry", "pause", "pause"}));

    // The layer draws the dialog over the HUD: its shade comes after the pause button's image.
    dialog.SetActive(true);
    Engine::ScreenLayer layer(runtime());
    layer.Build();
    const auto& vertices = layer.drawList().vertices();
    // Three images of four vertices each: the pause button, the shade and the retry button.
    // Colours are packed with red in the lowest byte, so #3070FF reads 0xFFFF7030.
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices.front().color, 0xFFFFFFFFu);
    EXPECT_EQ(vertices.back().color, 0xFFFF7030u);
}

TEST_F(ScreenTest, AScreenBuiltDuringAFrameIsLaidOutForTheWindowItIsDrawnIn) {
    // The canvas gets no size of its own here, unlike in the fixture's Build, so the layout has to
    // take it from the window size set before the build.
    Engine::Screen::size_set(1280, 720);
    markup_ = Engine::ScreenMarkup::Parse(kHud, "UI/HUD.xml");
    Engine::GameObject& hud = Engine::ScreenBuilder::Build(scene(), *markup_, {{"OnPauseButton", [this] { calls_.push_back("pause"); }}});
    Engine::DrawList2D list;
    hud.GetComponent<Engine::Canvas>()->BuildDrawList(list, Engine::GlyphAtlas::Default());
    // Put back before the first ASSERT, which would leave the test early and hand the changed size
    // on to the tests after it.
    Engine::Screen::size_set(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    ASSERT_EQ(list.vertices().size(), 4u);
    // An image's vertices start at the top left and go clockwise, so index 1 is the top-right
    // corner; y counts down, so the top edge is 0.
    EXPECT_NEAR(list.vertices()[1].position.x, 1280.0f, 1e-3f);  // the button's top-right corner
    EXPECT_NEAR(list.vertices()[1].position.y, 0.0f, 1e-3f);
}

TEST_F(ScreenTest, APortraitScreenInALandscapeWindowKeepsItsShape) {
    // The HUD's fever line near the top and its level-clear banner just above the middle.
    Build(R"(<Screen reference="720,1280" match="0.5">
  <Image name="Fever" anchor="0.5,1" position="0,-260" size="400,44"/>
  <Image name="LevelClear" anchor="0.5,0.6" size="680,140"/>
</Screen>)", {});
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // In a portrait window match 0.5 gives the geometric mean of both ratios: 360 / 720 = 0.5 and
    // 800 / 1280 = 0.625 make about 0.559. In a landscape window the height ratio alone is
    // expected. The mean for 1280 × 720 would be 1, and then the fever line would end 282 pixels
    // down while the banner starts at 218.
    const Case cases[] = {{{1280, 720}, 720.0f / 1280.0f}, {{2560, 1440}, 1440.0f / 1280.0f},
                          {{720, 1280}, 1.0f}, {{360, 800}, std::sqrt(0.5f * 0.625f)}};
    for (const Case& c : cases) {
        canvas_->screenSize_set(c.screen);
        EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-5f) << c.screen.x;
        Engine::DrawList2D list;
        canvas_->BuildDrawList(list, Engine::GlyphAtlas::Default());
        ASSERT_EQ(list.vertices().size(), 8u);
        // Vertices 0 to 3 are the fever line and 4 to 7 the banner, in markup order; index 2 is a
        // bottom-right corner, index 4 a top-left one.
        const float feverBottom = list.vertices()[2].position.y;  // pixels, y down
        const float bannerTop = list.vertices()[4].position.y;
        EXPECT_LT(feverBottom, bannerTop) << c.screen.x;  // the banner stays clear of the fever text
        EXPECT_LE(list.vertices()[2].position.x - list.vertices()[0].position.x, c.screen.x);
    }
}

TEST_F(ScreenTest, AProgressBarFillsFromTheLeftAndASliderFollowsThePointer) {
    std::vector<float> changes;
    // Null while the screen is being built, as the slider does not exist yet. The handler holds a
    // reference to this pointer and reads it only on a change, so it must be set before the
    // pointer goes down.
    Engine::UISlider* music = nullptr;
    Engine::GameObject& root = Build(R"(<Screen reference="720,1280">
  <ProgressBar name="Progress" anchor="0,1" pivot="0,1" size="400,20" fill="0.25" color="#000000" fillColor="#FFD040"/>
  <Slider name="Music" onChange="OnMusic" anchor="0,0" pivot="0,0" position="100,100" size="500,40" value="0.5"/>
</Screen>)", {{"OnMusic", [&] { changes.push_back(music->value()); }}});
    music = &Engine::ScreenBuilder::Require<Engine::UISlider>(root, "Music");
    Engine::DrawList2D list;
    canvas_->BuildDrawList(list, Engine::GlyphAtlas::Default());
    ASSERT_GE(list.vertices().size(), 8u);
    // Vertices 0 to 3 are the bar's background and 4 to 7 its fill. 400 units × 0.25 × 0.5 pixels
    // per unit put the right edge at x = 50.
    EXPECT_NEAR(list.vertices()[5].position.x, 400 * 0.25f * 0.5f, 1e-3f);  // the fill's right edge, in pixels
    EXPECT_EQ(list.vertices()[4].color, 0xFF40D0FFu);
    auto& progress = Engine::ScreenBuilder::Require<Engine::UIProgressBar>(root, "Progress");
    // A fill above 1 is cut to 1.
    progress.fill_set(1.5f);
    EXPECT_EQ(progress.fill(), 1.0f);

    // pixels at half scale: the slider spans x 50 .. 300, y 50 .. 70
    pointer_.Down(Canvases(), {50 + 250 * 0.2f, 60});
    pointer_.Move({50 + 250 * 0.8f, 200});  // dragging off the slider still drags it
    pointer_.Up(Canvases(), {400, 60});     // past its end
    pointer_.Move({50, 60});                // released: no longer dragged
    // The value is the distance from the left edge over the 250 pixel width: x = 100 gives 50 /
    // 250 = 0.2 and x = 250 gives 0.8. The release at x = 400 counts as a change too and is held
    // at 1. The move after it adds nothing.
    EXPECT_EQ(changes, (std::vector<float>{0.2f, 0.8f, 1.0f}));
    // Unlike the value, this position is not held to the slider: (400 - 50) / 0.5 = 700 units from
    // its left edge, though it is only 500 wide.
    EXPECT_NEAR(music->pointerPosition().x, 700.0f, 1e-3f);
}

TEST_F(ScreenTest, SwitcherShowsTheChosenContentAndAnimationsPlayOnRequest) {
    Engine::GameObject& root = Build(kResult, {{"OnRetryButton", [] {}}});
    auto* switcher = Engine::ScreenBuilder::Find<Engine::ViewSwitcher>(root, "ContentViewSwitcher");
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->activeIndex(), 1);
    EXPECT_FALSE(switcher->content(0).visible());
    EXPECT_TRUE(switcher->content(1).visible());
    switcher->SwitchTo(0);
    EXPECT_TRUE(switcher->content(0).visible());
    EXPECT_FALSE(switcher->content(1).visible());
    // There are two contents, so 2 is the first index out of range; the refused switch leaves the
    // shown content as it was.
    EXPECT_THROW(switcher->SwitchTo(2), std::out_of_range);
    EXPECT_EQ(switcher->activeIndex(), 0);

    Engine::ViewAnimation* pop = Engine::ScreenBuilder::FindAnimation(root, "Pop");
    ASSERT_NE(pop, nullptr);
    // The animation sits on the object its target attribute names, so this is the score text and
    // not a node of its own.
    auto& score = pop->gameObject();
    Step();
    EXPECT_EQ(score.transform().localScale(), glm::vec3(1.0f));  // not played yet
    pop->Play();
    // Play applies the first key at once, before any time has passed; z is left at 1.
    EXPECT_EQ(score.transform().localScale(), glm::vec3(2, 2, 1));
    // Half of the 0.5 s between the keys. The second key names no alpha, so alpha runs from 0
    // towards its resting value 1 and stands at 0.5, while the height is at 20 of 40.
    pop->Advance(0.25f);
    EXPECT_NEAR(score.GetComponent<Engine::View>()->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(score.transform().localPosition().y, 20.0f, 1e-4f);
    // 0.75 s in all, past the last key at 0.5 s: the animation ends by itself, with the scale at
    // 1.
    pop->Advance(0.5f);
    EXPECT_FALSE(pop->isPlaying());
    EXPECT_EQ(score.transform().localScale(), glm::vec3(1.0f));
}

// A button popping in, as the HUD's next button does.
constexpr const char* kPop = R"(<Screen reference="720,1280">
  <Button name="Next" position="0,260" size="360,110"><Image/></Button>
  <Animation name="Pop" target="Next" autoplay="true" onFinished="OnShown">
    <Key time="0" scale="0.2,0.2" alpha="0" position="0,-40"/>
    <Key time="0.4" scale="1,1" alpha="1" ease="outQuad"/>
  </Animation>
  <Particles name="Sparks" count="5" lifetime="1"/>
</Screen>)";

TEST_F(ScreenTest, StoppingAnAnimationPutsBackEveryPropertyItMoved) {
    Engine::GameObject& root = Build(kPop, {{"OnShown", [] {}}});
    Engine::ViewAnimation& pop = *Engine::ScreenBuilder::FindAnimation(root, "Pop");
    auto& next = pop.gameObject();
    pop.Play();
    pop.Advance(0.2f);
    // Out-quad at half time is 1 - 0.5 × 0.5 = 0.75, so the scale is 0.2 + 0.8 × 0.75 = 0.8. The
    // ease stands on the second key and shapes the way towards it.
    EXPECT_NEAR(next.transform().localScale().x, 0.2f + 0.8f * 0.75f, 1e-5f);  // out-quad at half time
    EXPECT_NEAR(next.GetComponent<Engine::View>()->alpha(), 0.75f, 1e-5f);
    // Stopped halfway, the view must return to the values it had before Play, not stay at 0.8 or
    // jump to the first key.
    pop.Stop();
    EXPECT_EQ(next.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(next.GetComponent<Engine::View>()->alpha(), 1.0f);
    EXPECT_EQ(next.transform().localPosition(), glm::vec3(0, 260, 0));
}

TEST_F(ScreenTest, AnimationsAutoplayOnShowRunWhileTheGameIsPausedAndReportTheirEnd) {
    int shown = 0;
    Engine::GameObject& root = Build(kPop, {{"OnShown", [&] { ++shown; }}});
    Engine::ViewAnimation& pop = *Engine::ScreenBuilder::FindAnimation(root, "Pop");
    auto& sparks = Engine::ScreenBuilder::Require<Engine::UIParticleEffect>(root, "Sparks");
    // With game time at a standstill, the animation and the particles can only move by real frame
    // time.
    runtime().time().timeScale_set(0.0f);  // the game is paused
    // The first frame starts the animation without moving it on by 0.1 s, which is why the scale
    // below is exactly that of the first key.
    Step(0.1f);
    EXPECT_TRUE(pop.isPlaying());
    EXPECT_EQ(pop.gameObject().transform().localScale().x, 0.2f);  // the first key shows first
    ASSERT_TRUE(sparks.isAlive());
    // One more second: past the animation's 0.4 s and enough for the particles' lifetime of 1 s.
    RunFrames(10, 0.1f);
    EXPECT_FALSE(pop.isPlaying());
    EXPECT_FALSE(sparks.isAlive());
    EXPECT_EQ(shown, 1);
    // Autoplay is tied to being shown, so hiding and showing the screen starts the animation over
    // and reports a second end.
    root.SetActive(false);
    root.SetActive(true);  // shown again: plays again
    RunFrames(10, 0.1f);
    EXPECT_EQ(shown, 2);
    pop.Play();
    pop.Stop();  // a stopped play did not finish
    EXPECT_EQ(shown, 2);
}

TEST_F(ScreenTest, MarkupErrorsNameTheFileAndTheLine) {
    struct Case {
        std::string text;
        // Only the beginning of the expected message; the real one may go on after it.
        std::string message;
    };
    const Case cases[] = {
        {"<Screen>\n  <View>\n</Screen>", "UI/Bad.xml:3:"},
        {"<Screen>\n\n  <Buton/>\n</Screen>", "UI/Bad.xml:3: unknown element <Buton>"},
        {"<Screen>\n  <Text colour=\"#FFFFFF\"/>\n</Screen>", "UI/Bad.xml:2: <Text> has no attribute \"colour\""},
        {"<Screen>\n  <Image color=\"red\"/>\n</Screen>", "UI/Bad.xml:2: color=\"red\" is not a colour"},
        {"<Screen>\n  <View size=\"10\"/>\n</Screen>", "UI/Bad.xml:2: size=\"10\" is not a pair"},
        {"<Screen>\n  <Animation target=\"Nope\"/>\n</Screen>", "UI/Bad.xml:2: no view named \"Nope\""},
        {"<Menu/>", "UI/Bad.xml:1: the root element is <Menu>"},
        {"<Screen>\n  <Text>Go\n    <Image/></Text>\n</Screen>", "UI/Bad.xml:3: <Image> inside <Text>"},
        {"<Screen>\n  <Button onClick=\"A\" interactable=\"yes\"/>\n</Screen>", "UI/Bad.xml:2: interactable=\"yes\""},
        {"<Screen>\n  <Particles count=\"2000000000\"/>\n</Screen>", "UI/Bad.xml:2: count 2000000000 is not 0 .. 10000"},
        {"<Screen>\n  <Particles count=\"-1\"/>\n</Screen>", "UI/Bad.xml:2: count -1 is not 0 .. 10000"},
        {"<Screen>\n  <Animation><Key ease=\"bouncy\"/></Animation>\n</Screen>", "UI/Bad.xml:2: ease=\"bouncy\" is not one of"},
        {"<Screen>\n  <Slider value=\"half\"/>\n</Screen>", "UI/Bad.xml:2: value=\"half\" is not a number"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing and building share one try block, since either may be the step that refuses
            // the text; both have to throw a std::runtime_error.
            auto markup = Engine::ScreenMarkup::Parse(c.text, "UI/Bad.xml");
            Engine::ScreenBuilder::Build(scene(), *markup, {});
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            // rfind with position 0 looks at the start of the string only, so this is a prefix
            // test.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    // Checked after all the cases, so objects left by any one of them would show up here.
    EXPECT_EQ(scene().objectCount(), 0u);  // a failed build leaves nothing behind
}

TEST_F(ScreenTest, AHandlerTheScreenDoesNotOfferIsReportedAndTheRestWorks) {
    Testing::LogRecorder log;
    Engine::GameObject& root = Build(kResult, {});
    // An unknown handler is logged with the line of its button and does not throw, so the rest of
    // the screen still gets built.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "UI/Result.xml:2: no handler \"OnRetryButton\" on this screen"));
    Click({310, 590});  // clicking the unbound button is harmless
    Engine::ScreenBuilder::Require<Engine::UIText>(root, "Score").text_set("12");
    EXPECT_EQ(Engine::ScreenBuilder::Find<Engine::UIText>(root, "Score")->text(), "12");
    try {
        // A view named Retry exists, but Require looks for name and kind together. It throws when
        // nothing fits, where Find hands back a pointer to test.
        Engine::ScreenBuilder::Require<Engine::UIText>(root, "Retry");  // a button, not a text
        ADD_FAILURE() << "found a text that is not there";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "screen 'Result' has no view 'Retry' of the kind asked for");
    }
}

TEST_F(ScreenTest, CanvasDrawsImagesTextAndParticlesScaledToTheScreen) {
    Engine::GameObject& root = Build(kResult, {{"OnRetryButton", [] {}}});
    Engine::DrawList2D list;
    canvas_->BuildDrawList(list, Engine::GlyphAtlas::Default());
    // the button's image: 100 × 50 pixels at the right edge, its centre 50 pixels from the top
    ASSERT_FALSE(list.empty());
    // An image without a picture is drawn as plain colour, with no texture on its command.
    EXPECT_EQ(list.commands().front().texture, nullptr);
    const auto& corner = list.vertices()[0];
    EXPECT_NEAR(corner.position.x, 360 - 100, 1e-3f);
    EXPECT_NEAR(corner.position.y, 25, 1e-3f);
    EXPECT_NEAR(list.vertices()[2].position.x, 360, 1e-3f);
    EXPECT_NEAR(list.vertices()[2].position.y, 75, 1e-3f);
    // The count for the screen alone, to set against the same screen with particles.
    const std::size_t withoutEffect = list.indices().size();

    auto* window = Engine::ScreenBuilder::Find<Engine::View>(root, "Window");
    // Hung below the window view so that it belongs to this canvas and is drawn with it.
    auto& burst = scene().CreateGameObject("Burst", &window->transform());
    burst.AddComponent<Engine::View>();
    auto& effect = burst.AddComponent<Engine::UIParticleEffect>();
    effect.count = 10;
    Step();  // Start plays the burst
    EXPECT_TRUE(effect.isAlive());
    // Emptied so that the index count covers a single build.
    list.Clear();
    canvas_->BuildDrawList(list, Engine::GlyphAtlas::Default());
    // Each particle is a quad of two triangles, six indices, so ten particles add 60.
    EXPECT_EQ(list.indices().size(), withoutEffect + 10 * 6);
    // One whole lifetime in a single step is enough to end the burst.
    effect.Advance(effect.lifetime);
    EXPECT_FALSE(effect.isAlive());
}

TEST_F(ScreenTest, ScreensLoadFromTheAssetStore) {
    Testing::AssetFolder assets;
    assets.Write("UI/Result.xml", kResult);
    assets.Write("UI/Broken.xml", "<Screen>\n<View>");
    Engine::AssetStore store(assets.path());
    Engine::ScreenMarkup::RegisterLoader(store);
    auto markup = store.Load<Engine::ScreenMarkup>("UI/Result");
    ASSERT_NE(markup, nullptr);
    EXPECT_NE(markup->file().find("UI/Result.xml"), std::string::npos);
    // A file that is there but cannot be parsed throws, while a name without a file gives null, so
    // callers have to deal with both.
    EXPECT_THROW(store.Load<Engine::ScreenMarkup>("UI/Broken"), std::runtime_error);
    EXPECT_EQ(store.Load<Engine::ScreenMarkup>("UI/Missing"), nullptr);
}

TEST_F(ScreenTest, AnImageShowsThePictureItsMarkupNames) {
    Testing::AssetFolder assets;
    std::filesystem::create_directories(assets.path() / "UI/Pictures");
    // Two pixels wide and one high, so the width checked below shows that this very file was read.
    Engine::Image star(2, 1);
    star.pixel_set(0, 0, {255, 200, 0, 255});
    star.SavePng(assets.path() / "UI/Pictures/Star.png");
    Engine::AssetStore store(assets.path());
    Engine::ScreenMarkup::RegisterLoader(store);
    auto markup = Engine::ScreenMarkup::Parse(R"(<Screen>
  <Image name="Star" texture="UI/Pictures/Star" size="64,64"/>
</Screen>)", "UI/Star.xml");
    // The store is the last argument; the builder reads the pictures named in the markup from it.
    Engine::GameObject& root = Engine::ScreenBuilder::Build(scene(), *markup, {}, nullptr, &store);
    const auto& image = Engine::ScreenBuilder::Require<Engine::UIImage>(root, "Star");
    ASSERT_NE(image.texture, nullptr);
    EXPECT_EQ(image.texture->width(), 2);
    // The pixels lie as bytes with red first, so index 1 is the green of the first pixel.
    EXPECT_EQ(image.texture->pixels()[1], 200);
    Engine::DrawList2D list;
    root.GetComponent<Engine::Canvas>()->BuildDrawList(list, Engine::GlyphAtlas::Default());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.commands().front().texture, image.texture.get());

    // A missing picture and a path that climbs out of the assets folder both stop the build, with
    // the file and line of the image in front of the message.
    const std::pair<const char*, const char*> failures[] = {
        {"<Screen>\n  <Image texture=\"UI/Pictures/Moon\"/>\n</Screen>", "UI/Bad.xml:2: no picture \"UI/Pictures/Moon\""},
        {"<Screen>\n  <Image texture=\"../../etc/passwd\"/>\n</Screen>", "UI/Bad.xml:2: texture \"../../etc/passwd\": "},
    };
    for (const auto& [text, message] : failures) {
        try {
            Engine::ScreenBuilder::Build(scene(), *Engine::ScreenMarkup::Parse(text, "UI/Bad.xml"), {}, nullptr, &store);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
    // The same markup that built above fails without a store; the image is not left blank instead.
    EXPECT_THROW(Engine::ScreenBuilder::Build(scene(), *markup, {}), std::runtime_error);  // no store to read it from
}

}  // namespace
