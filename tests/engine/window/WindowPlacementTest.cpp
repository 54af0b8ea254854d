// The first window's shape on common laptop and desktop screens, whether a kept window can
// still be reached, and the kept placement read back from the stored settings.
#include "engine/window/WindowPlacement.h"

#include <gtest/gtest.h>

#include "engine/settings/StoredSettings.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::DesktopRect;
using Engine::WindowPlacement;

TEST(WindowPlacement, TheFirstWindowIsTheLargestPortraitThatFitsWithAMargin) {
    struct Case {
        DesktopRect usable;
        int height;  // expected
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, 676},    {{0, 0, 1280, 800}, 704},   {{0, 0, 1600, 900}, 792},
        {{0, 27, 1920, 1053}, 927},  {{1920, 0, 1080, 1920}, 1511},  // a second display, standing: the width decides
    };
    for (const auto& [usable, height] : cases) {
        const DesktopRect rect = WindowPlacement::FitPortrait(usable);
        EXPECT_EQ(rect.height, height) << usable.width << "x" << usable.height;
        EXPECT_NEAR(rect.width * 16.0, rect.height * 9.0, 16.0) << "9:16 at " << usable.width;
        // Room above for a title bar, and nothing past the bottom or the sides.
        EXPECT_GE(rect.y - usable.y, 30) << usable.width;
        EXPECT_LE(rect.y + rect.height, usable.y + usable.height - 30) << usable.width;
        EXPECT_GE(rect.x, usable.x);
        EXPECT_LE(rect.x + rect.width, usable.x + usable.width);
    }
    // A display too narrow for the height: the width decides.
    const DesktopRect narrow = WindowPlacement::FitPortrait({0, 0, 300, 1000});
    EXPECT_LE(narrow.width, 300);
    EXPECT_NEAR(narrow.width * 16.0, narrow.height * 9.0, 16.0);
}

TEST(WindowPlacement, AKeptWindowIsReachableWhileItsTitleBarIsOnADisplay) {
    const DesktopRect displays[] = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        DesktopRect rect;
        bool reachable;
    };
    const Case cases[] = {
        {{100, 40, 420, 700}, true},     {{1500, 200, 400, 700}, true},  // on the second display
        {{-380, 40, 420, 700}, true},    // mostly off the left, its title bar's end still there
        {{-500, 40, 420, 700}, false},   {{100, -60, 420, 700}, false},  // title bar above the top
        {{3400, 40, 420, 700}, false},   // a display unplugged since
    };
    for (const auto& [rect, reachable] : cases) {
        EXPECT_EQ(WindowPlacement::Reachable(rect, displays), reachable) << rect.x << "," << rect.y;
    }
}

TEST(WindowPlacement, ThePlacementKeptComesBackAndADamagedSizeIsDroppedNamingIt) {
    Testing::TempDir folder;
    {
        Engine::StoredSettings settings(folder.path());
        EXPECT_FALSE(WindowPlacement::Load(settings).has_value()) << "nothing kept yet";
        WindowPlacement::Keep(settings, {{101, 60, 420, 700}, true});
        settings.Save();
    }
    Engine::StoredSettings settings(folder.path());
    const auto kept = WindowPlacement::Load(settings);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->rect, (DesktopRect{101, 60, 420, 700}));
    EXPECT_TRUE(kept->fullscreen);

    settings.SetInt("windowHeight", -5);
    Testing::LogRecorder log;
    EXPECT_FALSE(WindowPlacement::Load(settings).has_value());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "stored windowHeight -5 is not a window size (120 to 16384); the window fits the display instead"));
    EXPECT_EQ(settings.GetInt("windowWidth"), 420) << "nothing else is lost";
}

}  // namespace
