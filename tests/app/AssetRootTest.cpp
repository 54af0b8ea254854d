#include "app/details/AssetRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Main::App::Details::AssetPlaces;
using Main::App::Details::AssetRootFor;

// A prefix laid out with some of the places an install may hold, and the one the binary finds.
struct Layout {
    const char* name;
    std::vector<const char*> folders;  // below the prefix
    const char* binary;                // the binary's folder below the prefix
    const char* found;                 // below the prefix
    friend void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }
};

class AssetRootTest : public testing::TestWithParam<Layout> {};

TEST_P(AssetRootTest, FindsTheFirstPlaceThatExists) {
    const Layout& layout = GetParam();
    Testing::TempDir prefix;
    for (const char* folder : layout.folders) {
        fs::create_directories(prefix.path() / folder);
    }
    fs::create_directories(prefix.path() / layout.binary);
    const AssetPlaces places{.configuredFromBinary = "../share/games/ringfall", .buildDir = {}, .sourceAssets = {}};
    EXPECT_EQ(AssetRootFor(prefix.path() / layout.binary, places), (prefix.path() / layout.found).lexically_normal());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetRootTest,
    testing::Values(Layout{"GamesLayout", {"share/games/ringfall"}, "games", "share/games/ringfall"},
                    Layout{"PrefixLayout", {"share/games/ringfall"}, "bin", "share/games/ringfall"},
                    Layout{"ConfiguredBeforeEarlierInstalls", {"share/games/ringfall", "share/ringfall"}, "bin",
                           "share/games/ringfall"},
                    Layout{"EarlierInstall", {"share/ringfall"}, "bin", "share/ringfall"},
                    Layout{"AssetsBesideTheBinary", {"bin/assets"}, "bin", "bin/assets"},
                    Layout{"NothingNamesTheConfiguredPlace", {}, "bin", "share/games/ringfall"}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST(AssetRoot, ABinaryInItsBuildTreeReadsTheSourceAssets) {
    Testing::TempDir tree;
    fs::create_directories(tree.path() / "build/app");
    fs::create_directories(tree.path() / "assets");
    const AssetPlaces places{.configuredFromBinary = "../share/games/ringfall",
                             .buildDir = tree.path() / "build/app",
                             .sourceAssets = tree.path() / "assets"};
    EXPECT_EQ(AssetRootFor(tree.path() / "build/app", places), tree.path() / "assets");
}

}  // namespace
