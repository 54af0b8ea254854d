// The include rules as the checker meets a tree: a small tree is written for each case, with
// one include planted, and the checker must name the file, the line and the rule, or stay quiet
// where the include is allowed.
#include "tools/layers/LayerCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;  // path, text

std::vector<Layers::Finding> CheckTree(const Files& files) {
    Testing::TempDir root;
    for (const auto& [path, text] : files) {
        fs::create_directories((root.path() / path).parent_path());
        std::ofstream(root.path() / path) << text;
    }
    return Layers::Check(Layers::ReadTree(root.path()));
}

std::string Joined(const std::vector<Layers::Finding>& findings) {
    std::string all;
    for (const Layers::Finding& finding : findings) all += finding.text() + "\n";
    return all;
}

struct Case {
    const char* name;
    Files files;
    const char* expected;  ///< in the one finding's text; "" when the tree is clean
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LayerCheckCase : public testing::TestWithParam<Case> {};

TEST_P(LayerCheckCase, NamesTheBrokenRuleOrStaysQuiet) {
    const Case& c = GetParam();
    const std::vector<Layers::Finding> findings = CheckTree(c.files);
    if (c.expected[0] == '\0') {
        EXPECT_TRUE(findings.empty()) << Joined(findings);
        return;
    }
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_NE(findings.front().text().find(c.expected), std::string::npos) << findings.front().text();
}

const std::string kOneBlankLine = "// a file\n";

INSTANTIATE_TEST_SUITE_P(
    Directions, LayerCheckCase,
    testing::Values(
        Case{"EngineIncludesFramework",
             {{"engine/core/Scene.h", kOneBlankLine + "#include \"framework/base/Fields.h\"\n"},
              {"framework/base/Fields.h", ""}},
             "engine/core/Scene.h:2: includes framework/base/Fields.h: the engine knows nothing of the framework"},
        Case{"FrameworkIncludesGame",
             {{"framework/world/World.cpp", "#include \"game/IGameWorld.h\"\n"}, {"game/IGameWorld.h", ""}},
             "framework/world/World.cpp:1: includes game/IGameWorld.h: the framework knows nothing of the game"},
        Case{"GameplayIncludesAScreen",
             {{"game/details/Run.cpp", "#include \"ui/details/UIResult.h\"\n"}, {"ui/details/UIResult.h", ""}},
             "game/details/Run.cpp:1: includes ui/details/UIResult.h: gameplay sees the screens only through"},
        Case{"GameplayIncludesTheShell",
             {{"game/details/Run.cpp", "#  include \"app/details/AppHost.h\"\n"}, {"app/details/AppHost.h", ""}},
             "game/details/Run.cpp:1: includes app/details/AppHost.h: gameplay sees the application only"},
        Case{"GameplayIncludesATestSeam",
             {{"game/details/Ball.cpp", "#include \"tests/support/game/PlayDataSeam.h\"\n"}},
             "game/details/Ball.cpp:1: includes tests/support/game/PlayDataSeam.h: the shipped code includes nothing"},
        Case{"ScreenIncludesGameplayInternals",
             {{"ui/details/UIHUD.cpp", "#include \"game/details/GameWorld.h\"\n"}, {"game/details/GameWorld.h", ""}},
             "ui/details/UIHUD.cpp:1: includes game/details/GameWorld.h: the screens see gameplay only"},
        Case{"ScreenAndGameplayMeetThroughInterfaces",
             {{"ui/details/UIHUD.cpp", "#include \"game/IGameWorld.h\"\n"},
              {"game/details/Rules.cpp", "#include \"ui/IUIService.h\"\n"},
              {"game/IGameWorld.h", ""},
              {"ui/IUIService.h", ""},
              {"app/details/Host.cpp", "#include \"game/details/Rules.h\"\n#include \"ui/details/UIHUD.h\"\n"},
              {"game/details/Rules.h", ""},
              {"ui/details/UIHUD.h", ""}},
             ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Libraries, LayerCheckCase,
    testing::Values(
        Case{"SdlOutsideItsBackend", {{"engine/platform/Rumble.cpp", "#include <SDL.h>\n"}},
             "engine/platform/Rumble.cpp:1: includes <SDL.h>: SDL belongs in engine/backends/"},
        Case{"SdlInItsBackend", {{"engine/backends/sdl/SdlWindow.cpp", "#include <SDL.h>\n#include <SDL_syswm.h>\n"}}, ""},
        Case{"SndfileOutsideItsBackend", {{"engine/audio/AudioClip.cpp", "#include <sndfile.h>\n"}},
             "includes <sndfile.h>: libsndfile belongs in engine/backends/"},
        Case{"BulletAboveTheEngine", {{"game/details/Ball.cpp", "#include <btBulletDynamicsCommon.h>\n"}},
             "game/details/Ball.cpp:1: includes <btBulletDynamicsCommon.h>: Bullet belongs in engine/"},
        Case{"GlAboveTheEngine", {{"ui/details/Bar.cpp", "#include <epoxy/gl.h>\n"}}, "OpenGL belongs in engine/"},
        Case{"ImGuiOutsideTheDebugGui", {{"engine/render/Overlay.cpp", "#include <imgui.h>\n"}},
             "engine/render/Overlay.cpp:1: includes <imgui.h>: ImGui belongs in engine/debuggui/ or engine/backends/"},
        Case{"ImGuiReachedAboveTheEngineThroughAnEngineHeader",
             {{"engine/debuggui/DebugGui.h", "#include \"engine/debuggui/DebugGuiFonts.h\"\n"},
              {"engine/debuggui/DebugGuiFonts.h", "#include <map>\n#include <imgui.h>\n"},
              {"game/details/DevPanel.cpp", "#include \"engine/debuggui/DebugGui.h\"\n"}},
             "engine/debuggui/DebugGui.h:0: reaches <imgui.h> (engine/debuggui/DebugGui.h -> "
             "engine/debuggui/DebugGuiFonts.h:2) and is included above the engine (game/details/DevPanel.cpp:1)"},
        Case{"ImGuiBehindTheDebugGui",
             {{"engine/debuggui/DebugGui.h", "#include <string>\n"},
              {"engine/debuggui/DebugGui.cpp", "#include \"engine/debuggui/DebugGuiFonts.h\"\n"},
              {"engine/debuggui/DebugGuiFonts.h", "#include <imgui.h>\n"},
              {"game/details/DevPanel.cpp", "#include \"engine/debuggui/DebugGui.h\"\n"}},
             ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Parsers, LayerCheckCase,
    testing::Values(
        Case{"BehindTheSceneHeader",
             {{"engine/core/Scene.h", "#include \"engine/core/ComponentIndex.h\"\n"},
              {"engine/core/ComponentIndex.h", "#include <vector>\n#include <nlohmann/json.hpp>\n"}},
             "engine/core/Scene.h:0: reaches the parser <nlohmann/json.hpp> (engine/core/Scene.h -> "
             "engine/core/ComponentIndex.h:2); keep it in .cpp files"},
        Case{"InTheResourceServiceInterface",
             {{"framework/resource/IResourceService.h", "#include <pugixml.hpp>\n"}},
             "framework/resource/IResourceService.h:0: reaches the parser <pugixml.hpp>"},
        Case{"BehindTheTemplateHeader",
             {{"engine/core/Template.h", "#include <nlohmann/json_fwd.hpp>\n#include \"engine/core/TemplateFields.h\"\n"},
              {"engine/core/TemplateFields.h", "#include <nlohmann/json.hpp>\n"}},
             "engine/core/Template.h:0: reaches the parser <nlohmann/json.hpp> (engine/core/Template.h -> "
             "engine/core/TemplateFields.h:1)"},
        Case{"BehindTheRecordService",
             {{"framework/info/IInfoService.h", "#include \"framework/info/InfoType.h\"\n"},
              {"framework/info/InfoType.h", "#include \"framework/utils/XmlUtil.h\"\n"},
              {"framework/utils/XmlUtil.h", "#include <pugixml.hpp>\n"}},
             "framework/info/IInfoService.h:0: reaches the parser <pugixml.hpp>"},
        Case{"BehindTheScreenBuilder",
             {{"engine/ui/ScreenBuilder.h", "#include \"engine/ui/ScreenMarkup.h\"\n"},
              {"engine/ui/ScreenMarkup.h", "#include <pugixml.hpp>\n"}},
             "engine/ui/ScreenBuilder.h:0: reaches the parser <pugixml.hpp> (engine/ui/ScreenBuilder.h -> "
             "engine/ui/ScreenMarkup.h:1)"},
        Case{"OnlyTheForwardDeclarations",
             {{"framework/resource/IResourceService.h", "#include <nlohmann/json_fwd.hpp>\n"}},
             ""},
        Case{"InASourceFileBehindTheHeader",
             {{"engine/core/Scene.h", "#include \"engine/core/Template.h\"\n"},
              {"engine/core/Template.h", ""},
              {"engine/core/Template.cpp", "#include <nlohmann/json.hpp>\n"}},
             ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Cycles, LayerCheckCase,
    testing::Values(
        Case{"TwoFolders",
             {{"framework/info/InfoKey.h", "#include \"framework/utils/TypeUtil.h\"\n"},
              {"framework/utils/TypeUtil.h", ""},
              {"framework/utils/Pick.h", "\n\n#include \"framework/info/InfoKey.h\"\n"}},
             "framework/utils -> framework/info (framework/utils/Pick.h:3 includes framework/info/InfoKey.h)"},
        Case{"ThreeFoldersAroundALoop",
             {{"framework/a/A.h", "#include \"framework/b/B.h\"\n"},
              {"framework/b/B.h", "#include \"framework/c/C.h\"\n"},
              {"framework/c/C.h", "#include \"framework/a/A2.h\"\n"},
              {"framework/a/A2.h", ""}},
             "framework/c -> framework/a (framework/c/C.h:1 includes framework/a/A2.h)"},
        Case{"AnInterfaceAndItsOwnImplementation",
             {{"framework/base/Pool.h", "#include \"framework/base/details/PoolImpl.h\"\n"},
              {"framework/base/details/PoolImpl.h", "#include \"framework/base/Pool.h\"\n"}},
             ""},
        Case{"FoldersOfTheEngineSeeEachOther",
             {{"engine/core/Scene.h", "#include \"engine/render/Camera.h\"\n"},
              {"engine/render/Camera.h", "#include \"engine/core/Component.h\"\n"},
              {"engine/core/Component.h", ""}},
             ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LayerCheck, RefusesARootWithoutSourcesNamingIt) {
    Testing::TempDir empty;
    try {
        Layers::ReadTree(empty.path());
        FAIL() << "an empty root was read";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(empty.path().string()), std::string::npos) << error.what();
    }
}

}  // namespace
