#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "framework/resource/ResourceUtil.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogRecorder.h"

namespace {

using Engine::LogType;

// Asset kinds of this test: a template and a sprite, each read from a one-line file.
struct Template {
    std::string text;
};
struct Sprite {
    std::string text;
};

// The service looks below "Prefabs/Game/" for behaviour templates; other paths count from the
// asset root. It is built in the constructor body because the loaders have to be registered on its
// store first.
class ResourceServiceTest : public ::testing::Test {
protected:
    ResourceServiceTest() {
        auto store = std::make_shared<Engine::AssetStore>(assets_.path());
        store->RegisterLoader<Template>("Template", {".tpl"}, [this](const std::filesystem::path& file) {
            // Counts real loads: a request answered from the cache does not get here.
            ++templateLoads_;
            return std::make_shared<Template>(Template{file.stem().string()});
        });
        store->RegisterLoader<Sprite>("Sprite", {".spr"}, [](const std::filesystem::path& file) {
            return std::make_shared<Sprite>(Sprite{file.stem().string()});
        });
        service_ = std::make_unique<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{"Prefabs/Game/"});
    }

    Testing::AssetFolder assets_;
    Testing::LogRecorder log_;
    std::unique_ptr<Quor::Resource::Details::ResourceService> service_;
    int templateLoads_ = 0;
};

TEST_F(ResourceServiceTest, LoadsEachPathOnceAndKeepsIt) {
    assets_.Write("Prefabs/ball.tpl", "");
    auto first = service_->Load<Template>("Prefabs/ball");
    auto second = service_->Load<Template>("Prefabs/ball");
    ASSERT_NE(first, nullptr);
    // Compares the pointers, so the second request must hand out the very same object.
    EXPECT_EQ(first, second);
    EXPECT_EQ(templateLoads_, 1);
}

TEST_F(ResourceServiceTest, MissingAssetLogsOnEveryRequestAndIsNotCached) {
    EXPECT_EQ(service_->Load<Template>("Prefabs/none"), nullptr);
    EXPECT_EQ(service_->Load<Template>("Prefabs/none"), nullptr);
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Resource<Template> load Failed : Prefabs/none"));
    assets_.Write("Prefabs/none.tpl", "");
    // Had the service remembered the failure, this would still be null although the file now
    // exists.
    EXPECT_NE(service_->Load<Template>("Prefabs/none"), nullptr);
}

TEST_F(ResourceServiceTest, TryLoadIsQuiet) {
    std::shared_ptr<Template> found;
    EXPECT_FALSE(service_->TryLoad("Prefabs/none", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(log_.Lines().size(), 0u);
    assets_.Write("Prefabs/a.tpl", "");
    EXPECT_TRUE(service_->TryLoad("Prefabs/a", found));
    // A quiet load fills the same cache: Load gives back the object TryLoad found, and the count
    // stays at 1.
    EXPECT_EQ(found, service_->Load<Template>("Prefabs/a"));
    EXPECT_EQ(templateLoads_, 1);
}

TEST_F(ResourceServiceTest, BehaviourTemplatesAreCachedUnderTheirFullPath) {
    assets_.Write("Prefabs/Game/helixpads/a.tpl", "");
    auto pad = service_->LoadBehaviour<Template>("helixpads/a");
    ASSERT_NE(pad, nullptr);
    // The short name and the full path meet in one cache entry, since the prefix is added before
    // the lookup.
    EXPECT_EQ(service_->Load<Template>("Prefabs/Game/helixpads/a"), pad);
    EXPECT_EQ(templateLoads_, 1);
}

TEST_F(ResourceServiceTest, OnePathIsOneKind) {
    assets_.Write("Prefabs/x.tpl", "");
    ASSERT_NE(service_->Load<Template>("Prefabs/x"), nullptr);
    // The cached object is a Template; asking for it as a Sprite must throw rather than hand back
    // a pointer of the wrong type.
    EXPECT_THROW(service_->Load<Sprite>("Prefabs/x"), std::logic_error);
}

TEST_F(ResourceServiceTest, SpritesBySheetIndex) {
    for (const char* name : {"s0", "s1", "s2"}) assets_.Write(std::string("UI/sheet/") + name + ".spr", "");
    // The number after the colon picks from the folder's sprites in name order, so 2 is s2. Text
    // after a second colon is ignored, and a path without a colon names a single sprite.
    EXPECT_EQ(service_->LoadSprite<Sprite>("UI/sheet:2")->text, "s2");
    EXPECT_EQ(service_->LoadSprite<Sprite>("UI/sheet:0:ignored")->text, "s0");
    EXPECT_EQ(service_->LoadSprite<Sprite>("UI/sheet/s1")->text, "s1");
    // Four ways to miss: not a number, one past the last of three sprites, negative, and a folder
    // that does not exist.
    for (const char* bad : {"UI/sheet:x", "UI/sheet:3", "UI/sheet:-1", "UI/nothing:0"}) {
        log_.Clear();
        EXPECT_EQ(service_->LoadSprite<Sprite>(bad), nullptr) << bad;
        auto lines = log_.Lines();
        ASSERT_FALSE(lines.empty()) << bad;
        // Only the last line is checked, so other lines may come before it; the log is cleared on
        // each round so that this line belongs to the current name.
        EXPECT_EQ(lines.back().type, LogType::Warning);
        EXPECT_EQ(lines.back().message.rfind(std::string("failed to load sprite ") + bad + " : ", 0), 0u)
            << lines.back().message;
    }
}

TEST_F(ResourceServiceTest, LoadXmlGivesTheRootOrNone) {
    assets_.Write("Info/Blank.xml", "  \n\t ");
    assets_.Write("Info/Good.xml", "\n  <root><a>1</a></root>\n");
    assets_.Write("Info/Bad.xml", "<root>\n<a>\n</root>");
    // Blank and missing files both give null, but a blank one is no error while a missing one is
    // logged.
    EXPECT_EQ(service_->LoadXML("Info/Blank"), nullptr);
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    EXPECT_EQ(service_->LoadXML("Info/Missing"), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Resource<TextAsset> load Failed : Info/Missing"));
    auto root = service_->LoadXML("Info/Good");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->name(), "root");
    EXPECT_STREQ(root->child("a").text().get(), "1");
    try {
        service_->LoadXML("Info/Bad");
        FAIL() << "malformed XML must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Info/Bad: line 3: ", 0), 0u) << error.what();
    }
}

TEST_F(ResourceServiceTest, LoadJson) {
    assets_.Write("Settings/Good.json", R"({"a": [1, 2]})");
    assets_.Write("Settings/Bad.json", "{\"a\": ");
    EXPECT_EQ(service_->LoadJson("Settings/Good")->at("a").size(), 2u);
    EXPECT_FALSE(service_->LoadJson("Settings/None").has_value());
    // Correct JSON by its grammar, but far beyond the largest double, about 1.8e308. That failure
    // too must arrive as a runtime_error starting with the path.
    assets_.Write("Settings/Huge.json", R"({"a": 2e2448})");
    for (const std::string name : {"Settings/Bad", "Settings/Huge"}) {
        try {
            service_->LoadJson(name);
            FAIL() << "malformed JSON must throw: " << name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(name + ": ", 0), 0u) << error.what();
        }
    }
}

TEST_F(ResourceServiceTest, LoadAllIsNotCachedAndReportsMissingFolders) {
    assets_.Write("UI/icons/a.spr", "");
    EXPECT_EQ(service_->LoadAll<Sprite>("UI/icons")->size(), 1u);
    assets_.Write("UI/icons/b.spr", "");
    // The new file appears at once, which a cached list would hide. The price is that each call
    // reads the folder again.
    EXPECT_EQ(service_->LoadAll<Sprite>("UI/icons")->size(), 2u);
    EXPECT_FALSE(service_->LoadAll<Sprite>("UI/none").has_value());
    EXPECT_TRUE(log_.Contains(LogType::Error, "Resource<Sprite> load Failed : UI/none"));
}

TEST_F(ResourceServiceTest, GetAudioClipsLeavesOutMissingOnes) {
    assets_.Write("Audios/a.tpl", "");
    assets_.Write("Audios/c.tpl", "");
    auto clips = Quor::Resource::ResourceUtil::GetAudioClips<Template>(*service_, {"Audios/a", "Audios/b", "Audios/c"});
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->text, "a");
    // Missing clips leave no gap, so positions shift: "c" was asked for third and comes back
    // second. Callers must not match results to paths by index.
    EXPECT_EQ(clips[1]->text, "c");
    EXPECT_EQ(log_.Count(LogType::Error), 1u);
}

TEST_F(ResourceServiceTest, PathsOutsideTheRootAreRefused) {
    // Behind the prefix "Prefabs/Game/", the first two steps up only reach the asset root and the
    // third one leaves it.
    EXPECT_THROW(service_->LoadBehaviour<Template>("../../../etc/passwd"), std::invalid_argument);
    EXPECT_THROW(service_->LoadXML("/etc/passwd"), std::invalid_argument);
    EXPECT_EQ(templateLoads_, 0);
}

}  // namespace

namespace {

TEST(ResourceServiceAudio, SoundClipsComeFromTheEngineAudioLoader) {
    Testing::AssetFolder assets;
    Testing::LogRecorder log;
    // A one-sample mono WAV file.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0,
                                 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
    // The length is passed along because the data holds zero bytes; built from the pointer alone,
    // the view would end at the first one.
    assets.Write("Audios/hit.wav", std::string_view(reinterpret_cast<const char*>(wav), sizeof wav));
    auto store = std::make_shared<Engine::AssetStore>(assets.path());
    // Has to come before the first clip is requested, since it gives the store its loader for
    // sound files.
    Engine::RegisterAudioAssets(*store);
    Quor::Resource::Details::ResourceService service(store, {});
    auto clip = service.LoadAudioClip("Audios/hit");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(service.LoadAudioClip("Audios/hit"), clip);
    auto clips = Quor::Resource::ResourceUtil::GetAudioClips(service, {"Audios/hit", "Audios/miss"});
    // The missing clip is left out and logged here as well, this time through the overload for
    // real audio clips.
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Resource<AudioClip> load Failed : Audios/miss"));
}

}  // namespace
