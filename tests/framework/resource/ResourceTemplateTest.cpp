#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/resource/details/ResourceService.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

namespace {

struct Marker : Engine::Component {};
struct Other : Engine::Component {};

// Object templates come from files through a loader of the test's own: each file becomes a scene
// object named after it, carrying a Marker.
class ResourceTemplateTest : public Testing::EngineFixture {
protected:
    ResourceTemplateTest() {
        auto store = std::make_shared<Engine::AssetStore>(assets_.path());
        store->RegisterLoader<Engine::GameObject>("GameObject", {".prefab"}, [this](const std::filesystem::path& file) {
            ++loads_;
            Engine::GameObject& object = scene().CreateGameObject(file.stem().string());
            object.AddComponent<Marker>();
            return std::shared_ptr<Engine::GameObject>(std::shared_ptr<void>(), &object);  // the scene owns it
        });
        service_ = std::make_unique<Quor::Resource::Details::ResourceService>(
            store, Quor::Resource::ResourceSetting{"Prefabs/Game/"});
    }

    Testing::AssetFolder assets_;
    Testing::LogRecorder log_;
    std::unique_ptr<Quor::Resource::Details::ResourceService> service_;
    int loads_ = 0;
};

TEST_F(ResourceTemplateTest, TemplatesAndTheirComponents) {
    assets_.Write("Prefabs/Game/Ball.prefab", "");
    auto ball = service_->LoadBehaviour("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name(), "Ball");
    EXPECT_EQ(service_->LoadPrefab("Prefabs/Game/Ball"), ball);
    EXPECT_EQ(service_->GetModel("Prefabs/Game/Ball"), ball);
    EXPECT_EQ(service_->LoadBehaviour<Marker>("Ball"), ball->GetComponent<Marker>());
    EXPECT_EQ(service_->LoadPrefab<Marker>("Prefabs/Game/Ball"), ball->GetComponent<Marker>());
    EXPECT_EQ(service_->LoadPrefab<Other>("Prefabs/Game/Ball"), nullptr);
    EXPECT_EQ(loads_, 1);
}

TEST_F(ResourceTemplateTest, MissingTemplates) {
    EXPECT_EQ(service_->LoadBehaviour<Marker>("None"), nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogType::Error, "Resource<GameObject> load Failed : Prefabs/Game/None"));
    log_.Clear();
    std::shared_ptr<Engine::GameObject> prefab;
    EXPECT_FALSE(service_->TryLoadPrefab("Prefabs/None", prefab));
    EXPECT_EQ(prefab, nullptr);
    EXPECT_EQ(log_.Lines().size(), 0u);
    assets_.Write("Prefabs/Found.prefab", "");
    EXPECT_TRUE(service_->TryLoadPrefab("Prefabs/Found", prefab));
    EXPECT_EQ(prefab, service_->LoadPrefab("Prefabs/Found"));
}

}  // namespace
