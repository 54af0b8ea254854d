/*
 * Rejects a null settings record at construction, so binding needs no check of its own.
 */
#include "app/details/AppConfigInstaller.h"

#include <stdexcept>

#include "engine/di/Container.h"

namespace Main::App::Details {

AppConfigInstaller::AppConfigInstaller(std::shared_ptr<const AppConfig> config) : config_(std::move(config)) {
    if (!config_) {
        throw std::invalid_argument("config");
    }
}

void AppConfigInstaller::InstallBindings(Engine::Container& container) const {
    // The cast shares the record instead of copying it, so resolvers must treat it as read-only.
    container.BindInstance<AppConfig>(std::const_pointer_cast<AppConfig>(config_));
}

}  // namespace Main::App::Details
