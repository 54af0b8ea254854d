/*
 * Composes the services the game scene needs and runs that scene without the application shell.
 * The constructor fills the container, creates the scene context over it, and registers the scenes
 * last. `Load` switches to the game scene and steps the runtime once, after which `world` can find
 * the `GameWorld` in it.
 */
#include "game/details/GameSession.h"

#include "app/domain/details/ProfileRepositoryPref.h"
#include "engine/audio/AudioAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/RenderAssets.h"
#include "framework/analytics/details/AnalyticService.h"
#include "framework/audio/details/AudioService.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/details/ResourceService.h"
#include "framework/task/details/CoroutineService.h"
#include "framework/task/details/TaskService.h"
#include "framework/world/WorldServiceCreator.h"
#include "game/BhvTags.h"
#include "game/details/GameInstaller.h"
#include "game/details/GameWorld.h"
#include "ui/details/UIService.h"

namespace Main::Game::Details {

GameSession::GameSession(Engine::Runtime& runtime, std::filesystem::path assets) : runtime_(runtime) {
    RegisterGameComponents();
    BhvLayers::Define();
    store_ = std::make_shared<Engine::AssetStore>(assets.empty() ? Engine::AssetStore::DefaultRoot() : assets);
    // The loaders go on the store before the end of the constructor reads `Scenes/Game` through
    // it.
    Engine::Template::RegisterLoader(*store_);
    Engine::RegisterAudioAssets(*store_);
    Engine::RegisterRenderAssets(*store_);

    namespace Resource = Quor::Resource;
    namespace Info = Quor::Info;
    namespace World = Quor::World;
    namespace Audio = Quor::Audio;
    namespace Analytic = Quor::Analytic;
    namespace Task = Quor::Task;
    // Built at once instead of by a factory, because the constructor itself loads the game scene
    // through it.
    auto resources = std::make_shared<Resource::Details::ResourceService>(store_, Resource::ResourceSetting{"Prefabs/Game/"});
    app_.BindInstance<Resource::IResourceService>(resources);
    app_.BindSingle<Info::IInfoService>(
        [](Engine::Container& c) { return std::make_shared<Info::Details::InfoService>(c.Resolve<Resource::IResourceService>()); });
    app_.BindInstance<World::IWorldService>(World::WorldServiceCreator::Create());
    // Captures the engine runtime by reference, so the factory is valid only as long as the
    // runtime lives. `Initialize` runs before the service is handed out, so nobody receives it
    // half set up.
    app_.BindSingle<Audio::IAudioService>([&runtime](Engine::Container& c) {
        Audio::AudioSetting setting;
        setting.audioDir = "Audios/";
        setting.sourceCount = 16;
        auto audio = std::make_shared<Audio::Details::AudioService>(setting, *c.Resolve<Resource::IResourceService>(), runtime);
        audio->Initialize();
        return audio;
    });
    app_.BindSingle<Analytic::IAnalyticService, Analytic::Details::AnalyticService>();
    app_.BindSingle<Task::ITaskService, Task::Details::TaskService>();
    app_.BindSingle<Task::ICoroutineService, Task::Details::CoroutineService>();
    app_.BindSingle<UI::IUIService>([](Engine::Container&) { return std::make_shared<UI::Details::UIService>(UI::UISetting{}); });
    app_.BindSingle<Domain::IProfileRepository>([&runtime](Engine::Container&) {
        return std::make_shared<Domain::Details::ProfileRepositoryPref>(runtime.settings());
    });

    scenes_ = std::make_unique<Engine::SceneContext>(runtime_, app_);
    scenes_->AddInstaller(kGameSceneIndex, &GameInstaller::Install);
    // `Game` has to land on `kGameSceneIndex`, 1. On an empty runtime the blank `Splash` takes
    // index 0 and `Game` gets 1; a runtime that already has one scene needs no filler.
    if (runtime_.scenes().sceneCount() == 0) {
        runtime_.scenes().AddScene("Splash", [](Engine::Scene&) {});
    }
    runtime_.scenes().AddScene("Game", resources->LoadPrefab("Scenes/Game"));
}

// Members go in reverse order of declaration, so `scenes_` is destroyed while `app_`, which it was
// built over, still exists.
GameSession::~GameSession() = default;

void GameSession::Load() {
    runtime_.scenes().LoadScene(kGameSceneIndex);
    runtime_.Step();
}

GameWorld* GameSession::world() const { return runtime_.scene().FindObjectOfType<GameWorld>(); }

}  // namespace Main::Game::Details
