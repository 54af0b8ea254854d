// The player's anti-aliasing setting, as a run of the game reads it from its stored settings
// and the renderer takes it up; a value of no setting is refused naming it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/details/GameRun.h"
#include "engine/log/Log.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/MissingOnThisMachine.h"
#include "tests/support/TempDir.h"

namespace AppTesting {
namespace {

using Main::App::Details::GameRunOptions;

bool SaidEnding(const Testing::LogRecorder& log, Engine::LogType type, const std::string& ending) {
    for (const Engine::LogLine& line : log.Lines()) {
        if (line.type == type && line.message.size() >= ending.size() &&
            line.message.compare(line.message.size() - ending.size(), ending.size(), ending) == 0) {
            return true;
        }
    }
    return false;
}

TEST(AntiAliasingSettingTest, TheStoredSettingReachesTheRendererAndABadOneIsRefusedNamingIt) {
    struct Case {
        const char* stored;
        const char* chosen;   // what the renderer says it draws with
        const char* refused;  // the value the warning quotes, or none
    };
    const Case cases[] = {
        {R"({"antiAliasing": "4x"})", "anti-aliasing 4x, the scene at 4 sample(s) per pixel", nullptr},
        {R"({"antiAliasing": "off"})", "anti-aliasing off, the scene at 1 sample(s) per pixel", nullptr},
        {R"({"antiAliasing": "smooth"})", "anti-aliasing auto, the scene at", "'smooth'"},
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const Case& c : cases) {
        Testing::TempDir folder;
        std::filesystem::create_directories(folder.path() / "data");
        std::ofstream(folder.path() / "data" / "settings.json") << c.stored;
        GameRunOptions options;
        options.assets = Testing::AssetFolder::Shipped();
        options.dataDir = folder.path() / "data";
        options.width = 90;
        options.height = 160;
        options.frames = 2;
        options.screenshot = folder.path() / "shot.png";
        Testing::LogRecorder log;
        const int code = Main::App::Details::RunGame(options);
        if (!std::filesystem::exists(options.screenshot) && log.Count(Engine::LogType::Error) > 0) {
            driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
            SKIP_WHEN_MISSING("no GL context for the screenshot");
        }
        EXPECT_EQ(code, 0) << c.stored;
        const std::string chosen = c.chosen;
        bool said = false;
        for (const Engine::LogLine& line : log.Lines()) {
            said = said || line.message.find(chosen) != std::string::npos;
        }
        EXPECT_TRUE(said) << c.stored << " should make the renderer say " << chosen;
        if (c.refused != nullptr) {
            const std::string file = (folder.path() / "data" / "settings.json").string();
            EXPECT_TRUE(SaidEnding(log, Engine::LogType::Warning,
                                   std::string("anti-aliasing ") + c.refused +
                                       " is none of auto, off, 2x, 4x, 8x; the renderer chooses instead (auto)"))
                << c.stored;
            bool namesFile = false;
            for (const Engine::LogLine& line : log.Lines()) {
                namesFile = namesFile || (line.type == Engine::LogType::Warning && line.message.find(file) == 0);
            }
            EXPECT_TRUE(namesFile) << file;
        } else {
            for (const Engine::LogLine& line : log.Lines()) {
                EXPECT_EQ(line.message.find("antiAliasing"), std::string::npos) << line.message;
            }
        }
    }
    driver ? setenv("SDL_VIDEODRIVER", driver, 1) : unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace AppTesting
