/*
 * Writes small JSON templates into an asset folder and loads them back through the resource
 * service, checking the results and the log. The fixture builds a store over the folder, registers
 * the template loader on it and gives it to the service. Each test writes a file just before
 * asking for it. Shared pointers are compared by address, so equality means the same cached
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Template.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/LogRecorder.h"

namespace {

// Object templates are the engine's JSON templates, read by the engine's own loader.
class ResourceTemplateTest : public ::testing::Test {
protected:
    ResourceTemplateTest() {
        auto store = std::make_shared<Engine::AssetStore>(assets_.path());
        Engine::Template::RegisterLoader(*store);
        // The prefix goes in front of names given to LoadBehaviour: "helixpads/a" becomes
        // "Prefabs/Game/helixpads/a".
        service_ = std::make_unique<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{"Prefabs/Game/"});
    }

    // Declared before the service, so destroyed after it.
    Testing::AssetFolder assets_;
    Testing::LogRecorder log_;
    std::unique_ptr<Quor::Resource::Details::ResourceService> service_;
};

TEST_F(ResourceTemplateTest, BehaviourTemplatesAreCachedUnderTheirFullPath) {
    assets_.Write("Prefabs/Game/helixpads/a.json", R"({"name": "PadA", "tag": "Pad"})");
    auto pad = service_->LoadBehaviour("helixpads/a");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->root().name, "PadA");
    EXPECT_EQ(service_->LoadPrefab("Prefabs/Game/helixpads/a"), pad);
    EXPECT_EQ(service_->GetModel("Prefabs/Game/helixpads/a"), pad);
}

TEST_F(ResourceTemplateTest, MissingAndBrokenTemplates) {
    EXPECT_EQ(service_->LoadBehaviour("None"), nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogType::Error, "Resource<Template> load Failed : Prefabs/Game/None"));
    log_.Clear();
    std::shared_ptr<Engine::Template> prefab;
    // The Try form reports a missing asset through its result alone, hence the empty log.
    EXPECT_FALSE(service_->TryLoadPrefab("Prefabs/None", prefab));
    EXPECT_EQ(prefab, nullptr);
    EXPECT_EQ(log_.Lines().size(), 0u);
    assets_.Write("Prefabs/Found.json", R"({"name": "Found"})");
    EXPECT_TRUE(service_->TryLoadPrefab("Prefabs/Found", prefab));
    EXPECT_EQ(prefab, service_->LoadPrefab("Prefabs/Found"));
    // A file that exists but does not parse throws instead of counting as missing.
    assets_.Write("Prefabs/Broken.json", R"({"name": )");
    EXPECT_THROW(service_->LoadPrefab("Prefabs/Broken"), std::invalid_argument);
}

}  // namespace
