#include "engine/platform/SceneAdScreen.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticInput.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"
#include "engine/window/Screen.h"
#include "engine/window/WindowHost.h"
#include "tests/engine/render/OffscreenContext.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::AdsShowResult;
using Engine::DesktopAdsSdk;
using Engine::SceneAdScreen;

constexpr float kFrame = 1.0f / 60.0f;

// What the game beneath the video sees of its frames.
class Watcher final : public Engine::Behaviour {
public:
    int escapes = 0;
    int anyPress = 0;
    float gameTime = 0;
    // Counts frames rather than presses: || binds tighter than ?:, so a key and a mouse press in
    // the same frame add one to anyPress. gameTime sums the scaled frame time, so it stays at zero
    // as long as the game is held.
    void Update() override {
        const Engine::Input& input = Engine::Input::Current();
        escapes += input.GetKeyDown(Engine::KeyCode::Escape) ? 1 : 0;
        anyPress += input.anyKeyDown() || input.GetMouseButtonDown(0) ? 1 : 0;
        gameTime += time().deltaTime();
    }
};

// A HUD-like screen: a magenta backdrop and a cyan pause button in its top right corner,
// colours the video's screen has nowhere.
Engine::UIButton& AddHud(Engine::Scene& scene) {
    auto& root = scene.CreateGameObject("HUD");
    root.AddComponent<Engine::Canvas>();
    auto& backdrop = scene.CreateGameObject("Backdrop", &root.transform());
    backdrop.AddComponent<Engine::View>();
    backdrop.AddComponent<Engine::UIImage>().color = {1.0f, 0.0f, 1.0f, 1.0f};
    auto& pause = scene.CreateGameObject("Pause", &root.transform());
    auto& view = pause.AddComponent<Engine::View>();
    // Anchor and pivot both at (1, 1) pin the button's top right corner to that of the screen,
    // whatever the screen size.
    view.anchor = {1.0f, 1.0f};
    view.pivot = {1.0f, 1.0f};
    view.size = {240.0f, 240.0f};
    pause.AddComponent<Engine::UIImage>().color = {0.0f, 1.0f, 1.0f, 1.0f};
    auto& text = pause.AddComponent<Engine::UIText>();
    text.text_set("II");
    text.fontSize = 120;
    // Returned so that a test can attach its own click handler.
    return pause.AddComponent<Engine::UIButton>();
}

// Keeps the static screen size of a test from leaking into the next.
struct ScreenSize {
    // Needs a named local: a temporary would put the default size back at the end of its own
    // statement.
    ScreenSize(int width, int height) { Engine::Screen::size_set(width, height); }
    ~ScreenSize() {
        // Goes back to the defaults, not to the size found on entry, so these objects do not nest.
        Engine::Screen::size_set(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }
};

class SceneAdScreenTest : public Testing::EngineFixture {
protected:
    // Declared before the SDK that takes its address, so it is built first and destroyed last.
    SceneAdScreen screen;
    DesktopAdsSdk sdk{&screen};
    std::vector<AdsShowResult> outcomes;

    // Outcomes go into a list, so a callback that came twice would fail the comparison with a
    // one-element vector.
    void Show() {
        sdk.DriveWith(runtime());
        sdk.Initialize("g");
        sdk.Show("video", [this](AdsShowResult result) { outcomes.push_back(result); });
    }
};

TEST_F(SceneAdScreenTest, ItSaysWhatItIsCountsDownAndSaysHowToSkip) {
    Show();
    ASSERT_NE(screen.screenObject(), nullptr);
    EXPECT_TRUE(scene().SurvivesLoad(*screen.screenObject()));
    EXPECT_EQ(screen.title(), "Rewarded video");
    EXPECT_EQ(screen.countdown(), "Ends in 5 s");
    EXPECT_EQ(screen.hint(), "Skip in 1 s");
    float fullBar = screen.bar()->size.x;

    RunFrames(75, kFrame);  // 1.25 s
    EXPECT_EQ(screen.countdown(), "Ends in 4 s");
    EXPECT_EQ(screen.hint(), "Skip: Esc, Space or controller A");
    EXPECT_NEAR(screen.bar()->size.x, fullBar * 0.75f, fullBar * 0.01f);
    auto* barImage = screen.bar()->gameObject().GetComponent<Engine::UIImage>();
    EXPECT_FLOAT_EQ(barImage->color.g, SceneAdScreen::kSkipBar.g);

    RunFrames(240, kFrame);
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Finished});
    EXPECT_EQ(screen.screenObject(), nullptr);
    EXPECT_EQ(scene().Find("_AdScreen"), nullptr);
}

TEST_F(SceneAdScreenTest, ItIsTheTopCanvasAndItsCoverFillsTheScreenEveryFrame) {
    AddHud(scene());
    // A high order for the game's own canvas, so that the video cannot come out on top by default.
    scene().Find("HUD")->GetComponent<Engine::Canvas>()->sortOrder = 100;
    ScreenSize size(720, 1280);
    Show();
    Engine::Canvas* canvas = screen.canvas();
    ASSERT_NE(canvas, nullptr);
    for (auto* other : scene().FindObjectsOfType<Engine::Canvas>()) {
        // Less or equal, because the canvases found may include the video's own.
        EXPECT_LE(other->sortOrder, canvas->sortOrder);
    }
    auto* cover = canvas->transform().Find("Cover")->gameObject().GetComponent<Engine::View>();
    // Portrait, landscape and a narrow odd size, one after the other on the same video, so the
    // cover has to follow the change and not just fit at creation.
    for (auto [width, height] :
         {std::pair{720, 1280}, std::pair{1920, 1080}, std::pair{333, 999}}) {
        Engine::Screen::size_set(width, height);
        Step(kFrame);  // a window resized between frames
        auto rect = cover->Layout(canvas->rect());
        // The layout is in canvas units; the scale factor turns it into pixels, which may be off
        // by half a pixel at most.
        glm::vec2 pixels = rect.size * canvas->scaleFactor();
        EXPECT_NEAR(pixels.x, width, 0.5f);
        EXPECT_NEAR(pixels.y, height, 0.5f);
        EXPECT_NEAR(rect.min.x, 0.0f, 1e-3f);
        EXPECT_NEAR(rect.min.y, 0.0f, 1e-3f);
    }
}

TEST_F(SceneAdScreenTest, WhileItShowsTheGameBeneathStandsStillAndHearsNothing) {
    Engine::Input input;
    Engine::SyntheticInput player;
    input.AddSource(player);
    Engine::ScreenLayer screens(runtime());  // routes clicks to the canvases, as the game's does
    ScreenSize size(720, 1280);
    int pauses = 0;
    AddHud(scene()).onClick_set([&] { ++pauses; });
    // Made ahead of the video, as a pair to the one made after Show, so that the game is watched
    // on both sides of the video's clock.
    auto& before = scene().CreateGameObject("Before").AddComponent<Watcher>();
    runtime().time().timeScale_set(0.5f);  // the game's own slow motion
    Show();
    // Updates after the video's clock, so it would see the key the clock acted on.
    auto& after = scene().CreateGameObject("After").AddComponent<Watcher>();
    // Input is read before the step, so the behaviours in that step see the presses of this frame.
    auto frame = [&] {
        input.Update();
        Step(kFrame);
    };
    frame();

    // A point 60 pixels in from the right and top edges, with y counted upward. The click at the
    // end of the test shows that it does hit the button.
    const glm::vec2 pauseButton{720 - 60, 1280 - 60};
    // Press and release are spread over two frames of the synthetic player, so a click needs two
    // calls of frame to complete.
    player.PointerDown(pauseButton);
    player.NextFrame();
    player.PointerUp();
    player.TapKey(Engine::KeyCode::Escape);  // too early to skip
    // With the frame before the loop this makes 71 frames, about 1.18 s. The early Escape has been
    // used up without effect by then, and the next one may skip.
    for (int i = 0; i < 70; ++i) {
        frame();
    }
    EXPECT_EQ(pauses, 0) << "a click on the HUD went through the video";
    EXPECT_EQ(before.anyPress + after.anyPress, 0);
    EXPECT_FLOAT_EQ(before.gameTime, 0.0f) << "the game ran on beneath the video";
    // The game's own scale still reads 0.5 while its time stands still, so the video must not hold
    // the game by overwriting this value.
    EXPECT_FLOAT_EQ(runtime().time().timeScale(), 0.5f);
    EXPECT_TRUE(outcomes.empty());

    player.TapKey(Engine::KeyCode::Escape);
    // The clock acts on Escape in this frame. The watcher that updates later in the same frame
    // must not see the key either.
    frame();
    EXPECT_EQ(outcomes, std::vector{AdsShowResult::Skipped});
    EXPECT_EQ(before.escapes + after.escapes, 0) << "the key that skipped reached the game";
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(before.escapes + after.escapes, 0);
    // Three frames at half speed: 3 / 60 * 0.5 = 0.025 s. Game time starts again from zero, with
    // no jump for the time the video took.
    EXPECT_NEAR(before.gameTime, 3 * kFrame * 0.5f, 1e-4f) << "the game did not go on";

    // The same click as before now reaches the HUD, so the earlier zero was the video's doing and
    // not a missed button.
    player.PointerDown(pauseButton);
    player.NextFrame();
    player.PointerUp();
    frame();
    frame();
    EXPECT_EQ(pauses, 1);
    player.TapKey(Engine::KeyCode::Escape);
    frame();
    EXPECT_EQ(before.escapes, 1);
    // player is declared after input and so destroyed before it; it is taken out while both still
    // exist.
    input.RemoveSource(player);
}

// [SECTION] pictures

// Renders the HUD with the video over it on `window`, after 1.5 s of video; a second screen
// of the game opens while the video shows.
Engine::Image ShootVideoOverHud(Engine::Runtime& runtime, Engine::IWindow& window,
                                Engine::IRenderer& renderer) {
    Engine::Input input;
    AddHud(runtime.scene());
    Engine::ScreenLayer layer(runtime);
    Engine::WindowHost host(runtime, window, input, renderer);
    host.AddOverlay(layer.drawList());
    SceneAdScreen screen;
    DesktopAdsSdk sdk(&screen);
    sdk.DriveWith(runtime);
    sdk.Initialize("g");
    // The video is still running when the picture is taken, so the outcome is of no interest here.
    sdk.Show("video", [](AdsShowResult) {});
    runtime.RunFrames(30, kFrame);
    // This canvas is newer than the video's, so the video has to stay on top of screens opened
    // later too. With the 30 frames before, the 60 after make the 1.5 s.
    AddHud(runtime.scene());
    runtime.RunFrames(60, kFrame);
    // Has to come before the step, since it asks for the frame that the step will draw.
    host.CaptureNextFrame();
    runtime.Step(kFrame);
    // Returned by value, because the host goes away with this function.
    return host.capturedFrame();
}

// A pixel counts in one field at most; blends that match no kind are left out.
struct Census {
    int hud = 0;    // magenta backdrop or cyan button
    int text = 0;   // bright, nearly white
    int cover = 0;  // the cover's dark colour
};

// The bounds are loose so that blended edges still count as HUD. White text cannot pass for
// magenta or cyan, as each of those needs one channel below 100. The cover is matched by red and
// blue alone, to within 4 steps of 255.
Census Count(const Engine::Image& image) {
    Census census;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            auto p = image.pixel(x, y);
            bool magenta = p[0] > 150 && p[1] < 100 && p[2] > 150;
            bool cyan = p[0] < 100 && p[1] > 150 && p[2] > 150;
            if (magenta || cyan) {
                ++census.hud;
            } else if (p[0] > 180 && p[1] > 180 && p[2] > 180) {
                ++census.text;
            } else if (std::abs(p[0] - 255 * SceneAdScreen::kCover.r) < 4 &&
                       std::abs(p[2] - 255 * SceneAdScreen::kCover.b) < 4) {
                ++census.cover;
            }
        }
    }
    return census;
}

TEST_F(SceneAdScreenTest, DrawnOverTheHudOnlyTheVideoShows) {
    REQUIRE_GL(gl);
    Engine::Image image = ShootVideoOverHud(runtime(), *gl->window, *gl->renderer);
    Census census = Count(image);
    EXPECT_EQ(census.hud, 0) << "the HUD shows through the video";
    // An empty picture would have no HUD pixels either, so more than half of it must be the cover.
    EXPECT_GT(census.cover, image.width() * image.height() / 2);
}

// A phone-sized picture in a process of its own (one GL window per process), kept in the
// temporary folder as "ringfall_video_over_hud.png" for a person to look at.
[[noreturn]] void PhoneSizedPicture(const fs::path& png) {
    try {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowSettings settings;
        settings.width = 360;
        settings.height = 640;
        settings.hidden = true;
        settings.vsync = false;
        Engine::SdlWindow window(settings);
        Engine::GlRenderer renderer;
        // The child ends with _exit, so its data folder lives in the run's folder, removed at the end.
        const fs::path data = Testing::TempDir::OfThisRun() / "video-over-hud-data";
        Engine::Runtime runtime(Engine::RuntimeOptions{data});
        Engine::Image image = ShootVideoOverHud(runtime, window, renderer);
        image.SavePng(png);
        Census census = Count(image);
        std::fprintf(stderr, "hud=%d text=%d cover=%d\n", census.hud, census.text, census.cover);
        _exit(census.hud == 0 && census.text > 500 ? 0 : 1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "no picture: %s\n", error.what());
        _exit(2);
    }
}

TEST(SceneAdScreenPicture, APhoneSizedVideoOverTheHudShowsItsTextAndNothingElse) {
    REQUIRE_GL(gl);  // skips where no GL context can be made
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // so the child does not inherit the parent's GL and SDL state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fs::path png = Testing::TempDir::OfThisRun() / "ringfall_video_over_hud.png";
    // Both must hold: the exit code is 0 and the child's stderr contains hud=0.
    EXPECT_EXIT(PhoneSizedPicture(png), testing::ExitedWithCode(0), "hud=0");
}

}  // namespace
