// The composition root: binds every application-wide service, the settings records they are
// built from and the application object, in the container that lives as long as the program.
// Start with `InstallBindings`; nothing is built here except `ResourceSetting` and `UISetting`:
// each service is built on its first request, once.
#pragma once

#include <memory>

namespace Engine {
class AssetStore;
class Container;
}  // namespace Engine
namespace Quor::Info {
class IInfoService;
}

namespace Main::App::Details {

class ProjectInstaller {
public:
    /// Folder of the behaviour templates the resource service loads by name.
    static constexpr const char* kBehaviourDirectory = "Prefabs/Game/";
    /// Folder of the clips the audio service plays by name.
    static constexpr const char* kAudioDirectory = "Audios/";
    /// The clip every button plays when clicked.
    static constexpr const char* kButtonSound = "Audios/button_click";

    /// The resource service reads `store`.
    explicit ProjectInstaller(std::shared_ptr<const Engine::AssetStore> store);

    /// `InstallServices`, then the application object as `GameApp`, `IGameApp` and
    /// `ISceneController`.
    void InstallBindings(Engine::Container& container) const;
    void InstallServices(Engine::Container& container) const;

    void Install_ResourceService(Engine::Container& container) const;
    void Install_AdsService(Engine::Container& container) const;
    void Install_AudioService(Engine::Container& container) const;
    void Install_TaskServices(Engine::Container& container) const;
    void Install_UIService(Engine::Container& container) const;

    /// The record service with the level and pad records already loaded.
    static std::shared_ptr<Quor::Info::IInfoService> CreateInfoService(Engine::Container& container);

private:
    std::shared_ptr<const Engine::AssetStore> store_;
};

}  // namespace Main::App::Details
