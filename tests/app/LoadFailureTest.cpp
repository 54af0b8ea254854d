// A copy of the shipped assets with one damaged template: the game scene cannot load. Every way
// of running the game must stop and say why (a script reads the exit code), and a person in a
// window sees a screen naming the file, the object and the field.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/details/AppHost.h"
#include "app/details/LoadErrorScreen.h"
#include "app/details/RunTape.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/SyntheticInput.h"
#include "engine/render/Image.h"
#include "engine/ui/UIText.h"
#include "engine/window/Screen.h"
#include "engine/window/WindowHost.h"
#include "app/details/GameRun.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/MissingOnThisMachine.h"
#include "tests/support/TempDir.h"

namespace AppTesting {
namespace {

using Main::App::Details::GameRunOptions;

// The shipped assets copied into a temporary folder, with texts replaced in one file.
class DamagedAssets {
public:
    struct Replacement {
        std::string from;
        std::string to;
    };
    DamagedAssets(const std::filesystem::path& relative, const std::vector<Replacement>& replacements) {
        std::filesystem::copy(Testing::AssetFolder::Shipped(), root(), std::filesystem::copy_options::recursive);
        std::ifstream in(root() / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        for (const Replacement& replacement : replacements) {
            const std::size_t at = content.find(replacement.from);
            if (at == std::string::npos) throw std::logic_error(relative.string() + " holds no " + replacement.from);
            content.replace(at, replacement.from.size(), replacement.to);
        }
        std::ofstream(root() / relative, std::ios::binary | std::ios::trunc) << content;
    }
    std::filesystem::path root() const { return dir_.path() / "assets"; }

private:
    Testing::TempDir dir_;
};

// The line of the shipped file `relative` on which `text` first stands.
std::size_t LineOf(const std::filesystem::path& relative, const std::string& text) {
    std::ifstream in(Testing::AssetFolder::Shipped() / relative, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    const std::string whole = content.str();
    return 1 + static_cast<std::size_t>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.find(text)), '\n'));
}

// The autopilot playing `levels` levels headless from the game scene.
GameRunOptions HeadlessDemo(const std::filesystem::path& assets, const std::filesystem::path& data, int levels) {
    GameRunOptions options;
    options.assets = assets;
    options.dataDir = data;
    options.headless = true;
    options.demo = true;
    options.startInGame = true;
    options.levels = levels;
    return options;
}

// One bad value in the ball's template: its trail wants a material, not a number.
const char* const kBall = "Prefabs/Game/Ball.json";
const char* const kGoodTrail = R"("normalTrail": "Materials/Ball/Trail")";
const char* const kBadTrail = R"("normalTrail": 5)";

// What the loader says of the damage: the file, the object and the field.
void ExpectNamesTheDamage(const std::string& said) {
    EXPECT_NE(said.find("scene 'Game' did not load"), std::string::npos) << said;
    EXPECT_NE(said.find("Prefabs/Game/Ball"), std::string::npos) << said;
    EXPECT_NE(said.find("normalTrail"), std::string::npos) << said;
}

class LoadFailureTest : public ::testing::Test {
protected:
    GameRunOptions Options() {
        GameRunOptions options;
        options.assets = damaged.root();
        options.dataDir = data.path() / "data";
        options.seed = 3;
        options.width = 360;
        options.height = 640;
        return options;
    }
    /// Runs the game; its exit code, and stderr in `said`.
    int Run(GameRunOptions options) {
        // A run that would go on forever stops here and fails the test instead of hanging it.
        int polls = 0;
        options.keepRunning = [&polls] { return ++polls < kEnough; };
        ::testing::internal::CaptureStderr();
        const int code = Main::App::Details::RunGame(options);
        said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(polls, kEnough) << "the run went on after the game scene failed";
        return code;
    }

    static constexpr int kEnough = 2000;
    Testing::TempDir data;
    DamagedAssets damaged{kBall, {{kGoodTrail, kBadTrail}}};
    std::string said;
};

TEST_F(LoadFailureTest, HeadlessCountedAndDemoRunsStopAtOnceWithTheReason) {
    struct Case {
        const char* run;
        bool startInGame;
        bool demo;
        int frames;
        int levels;
    };
    for (const Case& run : {
             Case{"--headless --scene Game --frames 120", true, false, 120, 0},
             Case{"--headless --scene Game", true, false, 0, 0},
             Case{"--headless --demo --levels 1 (through the splash)", false, true, 0, 1},
             Case{"--headless --demo --scene Game", true, true, 0, 0},
             Case{"--headless --frames 400 (through the splash)", false, false, 400, 0},
         }) {
        SCOPED_TRACE(run.run);
        GameRunOptions options = Options();
        options.headless = true;
        options.startInGame = run.startInGame;
        options.demo = run.demo;
        options.frames = run.frames;
        options.levels = run.levels;
        EXPECT_EQ(Run(options), 1);
        ExpectNamesTheDamage(said);
        EXPECT_NE(said.find("ringfall: the game cannot go on: "), std::string::npos) << said;
    }
}

TEST(LoadFailureOfEachFile, ADemoStopsWhicheverTemplateOrSettingOfTheGameSceneIsDamaged) {
    struct Case {
        const char* file;
        DamagedAssets::Replacement damage;
        const char* named;  ///< what the message must name besides the file
    };
    const Case cases[] = {
        {"Prefabs/Game/Exit.json", {R"("name": "Exit")", R"("name": 5)"}, "/name"},
        {"Prefabs/Game/Texts/Score.json", {R"("name": "ScoreText")", R"("name": [])"}, "/name"},
        {"Prefabs/Game/helixpads/first.json", {R"("name": "first")", R"("name": null)"}, "/name"},
        {"Materials/Ball/Trail.json", {"{", "{\"colour\": 1, "}, "colour"},
        {"Settings/GameConfig.json", {R"("rotateSpeed": 300)", R"("rotateSpeed": "fast")"}, "rotateSpeed"},
        // The records: a value that does not read, an unknown element, a weight below 0.
        {"Info/HelixLevelInfo.xml", {"<pad_degree>30</pad_degree>", "<pad_degree>4x0</pad_degree>"}, "<pad_degree>: '4x0'"},
        {"Info/HelixLevelInfo.xml", {"<level><id>2</id>", "<level><id>two</id>"}, "<id>: 'two'"},
        {"Info/HelixPadInfo.xml", {"<rarities>5</rarities>", "<rarities>-5</rarities>"}, "<rarities>: weight -5"},
        {"Info/HelixPadInfo.xml", {"<prefab>open90</prefab>", "<prefab>open90</prefab><colour>red</colour>"},
         "<colour> is no field of HelixPadInfo"},
        // The layers the physics takes.
        {"Settings/Layers.json", {R"("8": "Pad")", R"("8": 8)"}, "/layers/8"},
        {"Settings/Layers.json", {R"("9": "Ball")", R"("9": "Bal")"}, "/layers/9"},
        {"Settings/Layers.json", {R"("ignoreCollisions": [])", R"("ignoreCollisions": [["Pad"]])"}, "/ignoreCollisions/0"},
        // Templates the first level does not use: a fragment, a pad of later levels.
        {"Prefabs/HelixPieces/Deadly30.json", {R"("name": "Deadly30")", R"("name": 5)"}, "/name"},
        {"Prefabs/Game/helixpads/guard60.json", {R"("name": "guard60")", R"("name": 5)"}, "/name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DamagedAssets damaged(c.file, {c.damage});
        Testing::TempDir data;
        GameRunOptions options = HeadlessDemo(damaged.root(), data.path(), 1);
        int polls = 0;
        options.keepRunning = [&polls] { return ++polls < 2000; };
        ::testing::internal::CaptureStderr();
        const int code = Main::App::Details::RunGame(options);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << said;
        EXPECT_LT(polls, 2000);
        const std::string file = std::filesystem::path(c.file).replace_extension().string();
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        if (std::filesystem::path(c.file).extension() == ".xml") {
            const std::string where = fmt::format("{0}: line {1}: ", file, LineOf(c.file, c.damage.from));
            EXPECT_NE(said.find(where), std::string::npos) << where << " in " << said;
        }
        EXPECT_EQ(said.find("demo: "), std::string::npos) << "a summary as if the demo had played: " << said;
    }
}

// A piece may leave no fragments: the game plays, and the load says so once, not every break.
TEST(LoadFailureOfEachFile, AMissingFragmentTemplateIsSaidOnceAndTheGamePlays) {
    DamagedAssets damaged("Prefabs/HelixPieces/Safe45_crash.json", {});
    std::filesystem::remove(damaged.root() / "Prefabs/HelixPieces/Safe45_crash.json");
    Testing::TempDir data;
    GameRunOptions options = HeadlessDemo(damaged.root(), data.path(), 3);  // the third has fevers, whose crashes ask for the missing file
    options.seed = 1;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int code = Main::App::Details::RunGame(options);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << said;
    EXPECT_NE(printed.find("demo: 3 levels cleared"), std::string::npos) << printed;
    const std::string line = "piece Safe45 leaves no fragments when it breaks in a fever: Prefabs/HelixPieces/Safe45_crash is missing";
    const std::size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("Safe45_crash", first + line.size()), std::string::npos) << "said more than once: " << said;
}

TEST_F(LoadFailureTest, AReplayStopsAtOnceWithTheReason) {
    // Recorded on the good assets, played back on the damaged ones.
    GameRunOptions record = Options();
    record.assets = Testing::AssetFolder::Shipped();
    record.headless = true;
    record.demo = true;
    record.levels = 1;
    record.record = data.path() / "run.txt";
    ASSERT_EQ(Run(record), 0) << said;

    GameRunOptions replay = Options();
    Main::App::Details::LoadReplay(record.record, replay);
    replay.assets = damaged.root();
    replay.headless = true;
    EXPECT_EQ(Run(replay), 1);
    ExpectNamesTheDamage(said);
    EXPECT_EQ(said.find("went another way"), std::string::npos) << said;
    EXPECT_EQ(said.find("the run ended on frame"), std::string::npos) << said;
}

TEST_F(LoadFailureTest, AScreenshotIsNotTakenOfTheSplashLeftBehind) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameRunOptions options = Options();
    options.screenshot = data.path() / "shot.png";
    options.frames = 240;
    const int code = Run(options);
    driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
    if (said.find("cannot draw the screenshot") != std::string::npos) {
        SKIP_WHEN_MISSING(said);
    }
    EXPECT_EQ(code, 1);
    ExpectNamesTheDamage(said);
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

TEST_F(LoadFailureTest, AStalledDemoStopsWithAnError) {
    // A tower that cannot turn, pads that never give way under a bouncing ball and no fever to
    // crash through them: the ball bounces on the first pad for ever. The settings load; only
    // the play cannot go on.
    DamagedAssets stuck("Settings/GameConfig.json", {{R"("rotateSpeed": 300)", R"("rotateSpeed": 0)"},
                                                     {R"("safeBounceMax": 3)", R"("safeBounceMax": 1000000)"},
                                                     {R"("modeEnabled": true)", R"("modeEnabled": false)"}});
    GameRunOptions options = Options();
    options.assets = stuck.root();
    options.headless = true;
    options.demo = true;
    options.startInGame = true;
    options.demoStallFrames = 600;
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(said.find("ringfall: the demo made no progress: no level ended in 600 frames"), std::string::npos)
        << said;
}

TEST_F(LoadFailureTest, ADemoThatFailsEveryLevelStopsWithAnError) {
    // A pilot whose finger touches but cannot drag: the level starts, the tower stays, the ball
    // wears the first pad deadly. Every try is a level ended, none a level cleared.
    GameRunOptions options = Options();
    options.assets = Testing::AssetFolder::Shipped();
    options.pilot.dragWidthsPerSecond = 0;
    options.headless = true;
    options.demo = true;
    options.startInGame = true;
    options.levels = 1;
    options.demoFailuresInRow = 3;
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(said.find("ringfall: the demo made no progress: 3 levels failed in a row without a clear"),
              std::string::npos)
        << said;
}

// A person in a window: the splash stays up until it hands over to the game, which fails (or
// the splash itself fails, when the records it reads are damaged); the error screen replaces
// it, naming the damage, and Escape ends the run, which answers 1.
TEST(LoadErrorScreenTest, AWindowShowsWhyAndEscapeEndsTheRun) {
    struct Case {
        const char* file;
        DamagedAssets::Replacement damage;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {kBall, {kGoodTrail, kBadTrail}, {"scene 'Game' did not load", "Prefabs/Game/Ball", "normalTrail"}},
        {"Info/HelixLevelInfo.xml",
         {"<pad_degree>30</pad_degree>", "<pad_degree>4x0</pad_degree>"},
         {"scene 'Splash' did not load",
          fmt::format("Info/HelixLevelInfo: line {0}: <pad_degree>", LineOf("Info/HelixLevelInfo.xml", "<pad_degree>30"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto expectNamed = [&c](const std::string& said) {
            for (const std::string& name : c.named) EXPECT_NE(said.find(name), std::string::npos) << name << " in " << said;
        };
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        DamagedAssets damaged{c.file, {c.damage}};
        Testing::TempDir data;
        Main::App::Details::AppHostSettings settings;
        settings.display.window.width = 360;
        settings.display.window.height = 640;
        settings.dataDir = data.path();
        settings.assetRoot = damaged.root();
        settings.onLoadFailure = Main::App::Details::OnLoadFailure::ShowErrorScreen;
        std::unique_ptr<Main::App::Details::AppHost> host;
        try {
            host = std::make_unique<Main::App::Details::AppHost>(std::move(settings));
        } catch (const std::exception& error) {
            driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
            SKIP_WHEN_MISSING(error.what());
        }
        driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
        if (host->window().headless()) {
            SKIP_WHEN_MISSING("no offscreen window");
        }
        Engine::SyntheticInput keyboard;
        host->window().input().AddSource(keyboard);
        Engine::Runtime& runtime = host->runtime();
        host->Start();
        for (int frame = 0; frame < 600 && runtime.scene().Find("LoadError") == nullptr; ++frame) {
            runtime.Step(1.0f / 60.0f);
        }
        expectNamed(host->loadFailure());
        Engine::GameObject* screen = runtime.scene().Find("LoadError");
        ASSERT_NE(screen, nullptr) << "no error screen";
        EXPECT_EQ(runtime.scene().Find("UISplashScene"), nullptr) << "the splash is still up";
        std::string shown;
        for (const auto* text : screen->GetComponentsInChildren<Engine::UIText>()) shown += text->text() + "\n";
        EXPECT_NE(shown.find(Main::App::Details::LoadErrorScreen::kTitle), std::string::npos) << shown;
        expectNamed(shown);

        // The picture: the screen's own dark red, with light text across its middle.
        host->window().host().CaptureNextFrame();
        runtime.Step(1.0f / 60.0f);
        const Engine::Image& shot = host->window().host().capturedFrame();
        ASSERT_FALSE(shot.empty());
        EXPECT_NEAR(shot.pixel(2, 2)[0], 31, 3);
        EXPECT_NEAR(shot.pixel(2, 2)[1], 13, 3);
        int light = 0;
        for (int y = shot.height() / 3; y < shot.height() * 2 / 3; ++y) {
            for (int x = 0; x < shot.width(); ++x) light += shot.pixel(x, y)[1] > 150 ? 1 : 0;
        }
        EXPECT_GT(light, 200) << "no text in the middle of the screen";
        if (const char* keep = std::getenv("RINGFALL_KEEP_SHOT")) shot.SavePng(keep);

        EXPECT_FALSE(runtime.quitRequested());
        keyboard.TapKey(Engine::KeyCode::Escape);
        runtime.Step(1.0f / 60.0f);
        runtime.Step(1.0f / 60.0f);
        EXPECT_TRUE(runtime.quitRequested());
        host->window().input().RemoveSource(keyboard);
    }
}

}  // namespace
}  // namespace AppTesting
