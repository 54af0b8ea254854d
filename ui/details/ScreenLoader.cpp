#include "ui/details/ScreenLoader.h"

#include <stdexcept>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/ScreenMarkup.h"
#include "framework/resource/IResourceService.h"

namespace Main::UI::Details {

Engine::GameObject& BuildScreen(Engine::Container& container, const std::string& markup,
                                const Engine::ScreenHandlers& handlers, Engine::GameObject& owner) {
    auto screen = container.Resolve<Quor::Resource::IResourceService>()->Load<Engine::ScreenMarkup>(markup);
    if (!screen) {
        throw std::out_of_range("screen markup '" + markup + "' of " + owner.name() + " is missing");
    }
    const auto pictures = container.TryResolve<Engine::AssetStore>();
    return Engine::ScreenBuilder::Build(owner.scene(), *screen, handlers, &owner.transform(), pictures.get());
}

}  // namespace Main::UI::Details
