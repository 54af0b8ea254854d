// The settings installer: holds the `AppConfig` of the settings asset "Settings/AppConfig" and
// binds that very record in the application's container. Start with `InstallBindings`.
#pragma once

#include <memory>

#include "app/AppConfig.h"

namespace Engine {
class Container;
}

namespace Main::App::Details {

class AppConfigInstaller {
public:
    explicit AppConfigInstaller(std::shared_ptr<const AppConfig> config);

    const std::shared_ptr<const AppConfig>& config() const { return config_; }
    /// Binds `config` as `AppConfig`.
    void InstallBindings(Engine::Container& container) const;

private:
    std::shared_ptr<const AppConfig> config_;
};

}  // namespace Main::App::Details
