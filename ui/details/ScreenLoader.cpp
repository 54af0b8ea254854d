/*
 * Loads a markup asset through the resource service and builds it in the owner's scene, parented
 * to the owner's transform.
 */
#include "ui/details/ScreenLoader.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/ScreenMarkup.h"
#include "framework/resource/IResourceService.h"

namespace Main::UI::Details {

Engine::GameObject& BuildScreen(Engine::Container& container, const std::string& markup,
                                const Engine::ScreenHandlers& handlers, Engine::GameObject& owner) {
    auto screen = container.Resolve<Quor::Resource::IResourceService>()->Load<Engine::ScreenMarkup>(markup);
    // A load that yields nothing becomes an exception with both path and owner, so a wrong
    // "markup" field can be traced to its object.
    if (!screen) {
        throw std::out_of_range("screen markup '" + markup + "' of " + owner.name() + " is missing");
    }
    return Engine::ScreenBuilder::Build(owner.scene(), *screen, handlers, &owner.transform());
}

}  // namespace Main::UI::Details
