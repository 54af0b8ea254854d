/*
 * Exercises the asset store against a test folder: files are written below its root, then loaded
 * by path without extension and by kind. The fixture registers a loader that keeps the file name
 * and counts its runs, so a test can tell which file was picked and whether a refused name reached
 * the loader. Names and links that lead out of the root must throw, while an absent file gives
 * null and an absent folder an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "tests/support/AssetFolder.h"

namespace {

struct Clip {
    std::string source;
};

class AssetStoreTest : public ::testing::Test {
protected:
    AssetStoreTest() : store_(assets_.path()) {
        // The order of the extensions is the order of preference: with hit.wav and hit.ogg side by
        // side, .wav wins.
        store_.RegisterLoader<Clip>("Clip", {".wav", ".ogg"}, [this](const std::filesystem::path& file) {
            ++loads_;
            return std::make_shared<Clip>(Clip{file.filename().string()});
        });
    }
    // Has to stay above store_, whose constructor takes its path: members are built in the order
    // they are declared.
    Testing::AssetFolder assets_;
    Engine::AssetStore store_;
    int loads_ = 0;
};

TEST_F(AssetStoreTest, LoadsByPathWithoutExtensionTryingExtensionsInOrder) {
    // Written in the opposite order to the registered extensions, so picking hit.wav cannot come
    // from the order of creation.
    assets_.Write("Audios/hit.ogg", "o");
    assets_.Write("Audios/hit.wav", "w");
    assets_.Write("Info/Levels.xml", "<root/>");
    EXPECT_EQ(store_.Load<Clip>("Audios/hit")->source, "hit.wav");
    // The fixture registers no loader for TextAsset, so the store has to bring its own.
    EXPECT_EQ(store_.Load<Engine::TextAsset>("Info/Levels")->text, "<root/>");
    EXPECT_EQ(store_.Load<Clip>("Audios/miss"), nullptr);
    EXPECT_EQ(store_.Load<Clip>("Info/Levels"), nullptr);  // not a file of this kind
    EXPECT_EQ(store_.KindName(typeid(Clip)), "Clip");
}

TEST_F(AssetStoreTest, KindWithoutLoaderIsAnError) {
    EXPECT_THROW(store_.Load<int>("x"), std::logic_error);
    EXPECT_FALSE(store_.HasLoader<int>());
    EXPECT_TRUE(store_.HasLoader<Clip>());
}

TEST_F(AssetStoreTest, LoadAllListsOneKindBelowAFolderInPathOrder) {
    assets_.Write("Audios/b.wav", "");
    assets_.Write("Audios/a.ogg", "");
    assets_.Write("Audios/deep/c.wav", "");
    // Not an extension registered for Clip, so it is left out and three clips remain.
    assets_.Write("Audios/notes.txt", "");
    auto clips = store_.LoadAll<Clip>("Audios");
    ASSERT_TRUE(clips.has_value());
    ASSERT_EQ(clips->size(), 3u);
    EXPECT_EQ((*clips)[0]->source, "a.ogg");
    EXPECT_EQ((*clips)[1]->source, "b.wav");
    EXPECT_EQ((*clips)[2]->source, "c.wav");
    EXPECT_FALSE(store_.LoadAll<Clip>("Nothing").has_value());
}

TEST_F(AssetStoreTest, NamesThatLeaveTheRootAreRefusedBeforeAnyFileIsOpened) {
    // A real file waits outside the root, so a store that followed these names would find
    // something to load.
    std::ofstream(assets_.outside() / "secret.wav") << "s";
    // The explicit length of 12 keeps the embedded null and the x behind it; built from the
    // literal alone, the string would end after the 10 characters of "Audios/hit".
    for (const std::string& name : std::vector<std::string>{"../outside/secret", "Audios/../../outside/secret", "/etc/passwd", "..",
                             std::string("Audios/hit\0x", 12)}) {
        EXPECT_THROW(store_.Load<Clip>(name), std::invalid_argument) << name;
        EXPECT_THROW(store_.LoadAll<Clip>(name), std::invalid_argument) << name;
    }
    EXPECT_EQ(loads_, 0);
    // ".." inside a segment name is an ordinary name.
    assets_.Write("Audios/a..b.wav", "");
    EXPECT_NE(store_.Load<Clip>("Audios/a..b"), nullptr);
}

TEST_F(AssetStoreTest, SymbolicLinksPointingOutsideAreRefused) {
    std::ofstream(assets_.outside() / "secret.wav") << "s";
    std::filesystem::create_directories(assets_.path() / "Audios");
    std::filesystem::create_symlink(assets_.outside() / "secret.wav", assets_.path() / "Audios/link.wav");
    std::filesystem::create_directory_symlink(assets_.outside(), assets_.path() / "escape");
    EXPECT_THROW(store_.Load<Clip>("Audios/link"), std::invalid_argument);
    EXPECT_THROW(store_.Load<Clip>("escape/secret"), std::invalid_argument);
    // One bad link fails the whole listing; it is not skipped silently.
    EXPECT_THROW(store_.LoadAll<Clip>("Audios"), std::invalid_argument);
    EXPECT_EQ(loads_, 0);
    // A link that stays inside the root is fine.
    assets_.Write("Audios/real.wav", "");
    std::filesystem::remove(assets_.path() / "Audios/link.wav");
    std::filesystem::create_symlink(assets_.path() / "Audios/real.wav", assets_.path() / "Audios/alias.wav");
    EXPECT_NE(store_.Load<Clip>("Audios/alias"), nullptr);
}

TEST(AssetStore, RootMustBeAFolder) {
    EXPECT_THROW(Engine::AssetStore("/nonexistent/ringfall/assets"), std::invalid_argument);
}

}  // namespace
