/*
 * Describes how the services are built by binding factories that resolve their own dependencies
 * from the container. Requesting audio, for instance, builds its settings from the `AppConfig`
 * record and also requests the resource service, which reads the asset store. The order of the
 * bindings therefore matters little, but `AppConfig` has to be bound by someone else before the
 * ads or audio settings are requested. The factories keep no pointer to the installer, so it may
 * be a temporary.
 */
#include "app/details/ProjectInstaller.h"

#include "app/AppConfig.h"
#include "app/details/GameApp.h"
#include "app/domain/details/ProfileRepositoryPref.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/di/Container.h"
#include "engine/log/Logger.h"
#include "framework/ads/AdsSetting.h"
#include "framework/ads/details/AdsService.h"
#include "framework/analytics/details/AnalyticService.h"
#include "framework/audio/AudioSetting.h"
#include "framework/audio/details/AudioService.h"
#include "framework/info/details/InfoService.h"
#include "framework/resource/ResourceSetting.h"
#include "framework/resource/details/ResourceService.h"
#include "framework/task/details/CoroutineService.h"
#include "framework/task/details/TaskService.h"
#include "framework/task/details/ThreadTaskService.h"
#include "framework/world/details/WorldService.h"
#include "game/info/HelixLevelInfo.h"
#include "game/info/HelixPadInfo.h"
#include "ui/details/UIService.h"

namespace Main::App::Details {

using Engine::Container;

ProjectInstaller::ProjectInstaller(std::shared_ptr<const Engine::AssetStore> store) : store_(std::move(store)) {
    // Checks the member, because the parameter has already been moved from.
    if (!store_) {
        throw std::invalid_argument("store");
    }
}

void ProjectInstaller::InstallBindings(Container& container) const {
    InstallServices(container);
    // The application object lives on a scene object of its own that survives every load; the
    // scene owns it, so the container holds it without owning it.
    container.BindSingle<GameApp>([](Container& c) {
        GameApp& app = c.InstantiateComponentOnNewGameObject<GameApp>("GameApp");
        // Has to happen before the next scene load, which would otherwise destroy the object the
        // container still points to.
        app.scene().DontDestroyOnLoad(app.gameObject());
        // This shared_ptr has an empty owner and merely points at the component. Copies of it do
        // not keep the object alive, its use count is 0, and a weak_ptr made from it is expired
        // from the start.
        return std::shared_ptr<GameApp>(std::shared_ptr<GameApp>(), &app);
    });
    // The aliases lead to the `GameApp` binding, so all three types give the same object; separate
    // bindings could create a second one.
    container.BindAlias<IGameApp, GameApp>();
    container.BindAlias<ISceneController, GameApp>();
}

void ProjectInstaller::InstallServices(Container& container) const {
    // Bound as a ready instance, unlike the services below, which are bound as factories.
    container.BindInstance<Engine::Logger>(Engine::Logger::Default());
    Install_ResourceService(container);
    Install_AdsService(container);
    Install_AudioService(container);
    container.BindSingle<Quor::Analytic::IAnalyticService>(
        [](Container&) { return std::make_shared<Quor::Analytic::Details::AnalyticService>(); });
    container.BindSingle<Quor::Info::IInfoService>(&ProjectInstaller::CreateInfoService);
    Install_TaskServices(container);
    Install_UIService(container);
    container.BindSingle<Quor::World::IWorldService>(
        [](Container&) { return std::make_shared<Quor::World::Details::WorldService>(); });
    container.BindSingle<Domain::IProfileRepository>(
        [](Container&) { return std::make_shared<Domain::Details::ProfileRepositoryPref>(); });
}

void ProjectInstaller::Install_ResourceService(Container& container) const {
    Quor::Resource::ResourceSetting setting;
    setting.behaviourDirectory = kBehaviourDirectory;
    // The store and the setting are captured by value: `setting` is a local, and the installer may
    // be gone when the factory runs.
    container.BindSingle<Quor::Resource::IResourceService>([store = store_, setting](Container&) {
        return std::make_shared<Quor::Resource::Details::ResourceService>(store, setting);
    });
}

void ProjectInstaller::Install_AdsService(Container& container) const {
    container.BindSingle<Quor::Ads::AdsSetting>([](Container& c) {
        auto setting = std::make_shared<Quor::Ads::AdsSetting>();
        // Read when the setting is first requested, not while bindings are installed. Of the ads
        // record just the game identifier is passed on.
        setting->gameId = c.Resolve<AppConfig>()->ads.gameId;
        return setting;
    });
    container.BindSingle<Quor::Ads::IAdsService>([](Container& c) {
        return std::make_shared<Quor::Ads::Details::AdsService>(*c.Resolve<Quor::Ads::AdsSetting>());
    });
}

void ProjectInstaller::Install_AudioService(Container& container) const {
    container.BindSingle<Quor::Audio::AudioSetting>([](Container& c) {
        auto setting = std::make_shared<Quor::Audio::AudioSetting>();
        setting->audioDir = kAudioDirectory;
        // Passes on the asset behind the reference in the settings record.
        setting->mixer = c.Resolve<AppConfig>()->audioMixer.asset();
        return setting;
    });
    // The resource service is a single of this container, so it outlives the audio service.
    // The pause panel stores the effects switch and both volumes, so they are read back here.
    container.BindSingle<Quor::Audio::IAudioService>([](Container& c) {
        // The service receives plain objects rather than shared pointers, so the container, not
        // the service, has to keep the resource service alive.
        auto audio = std::make_shared<Quor::Audio::Details::AudioService>(*c.Resolve<Quor::Audio::AudioSetting>(),
                                                                          *c.Resolve<Quor::Resource::IResourceService>());
        // Done inside the factory, so whoever resolves the service receives it initialized.
        audio->Initialize();
        return audio;
    });
}

void ProjectInstaller::Install_TaskServices(Container& container) const {
    container.BindSingle<Quor::Task::ITaskService>(
        [](Container&) { return std::make_shared<Quor::Task::Details::TaskService>(); });
    container.BindSingle<Quor::Task::IThreadTaskService>(
        [](Container&) { return std::make_shared<Quor::Task::Details::ThreadTaskService>(); });
    container.BindSingle<Quor::Task::ICoroutineService>(
        [](Container&) { return std::make_shared<Quor::Task::Details::CoroutineService>(); });
}

void ProjectInstaller::Install_UIService(Container& container) const {
    container.BindSingle<UI::IUIService>([](Container& c) {
        UI::UISetting setting;
        // The clip is loaded through the resource service by its full name, so kButtonSound
        // carries the `Audios/` folder itself. The first request for the UI service therefore
        // builds the resource service as well.
        setting.buttonSound = c.Resolve<Quor::Resource::IResourceService>()->LoadAudioClip(kButtonSound);
        return std::make_shared<UI::Details::UIService>(std::move(setting));
    });
    // A binding of its own keeps the audio service out of the UI service's factory: audio is
    // requested here when the setter is resolved.
    container.BindSingle<UI::Details::UIService::ButtonSoundSetter>([](Container& c) {
        return std::make_shared<UI::Details::UIService::ButtonSoundSetter>(c.Resolve<Quor::Audio::IAudioService>());
    });
}

// Level and pad records are loaded before the service is returned, so no resolver sees it without
// them. The cost falls on the first request, which `GameApp::Inject` can make. A new record type
// needs its own load call here to be ready in the same way.
std::shared_ptr<Quor::Info::IInfoService> ProjectInstaller::CreateInfoService(Container& container) {
    auto service = std::make_shared<Quor::Info::Details::InfoService>(container.Resolve<Quor::Resource::IResourceService>());
    service->LoadInfo<Main::Info::HelixLevelInfo>();
    service->LoadInfos<Main::Info::HelixPadInfo>();
    return service;
}

}  // namespace Main::App::Details
