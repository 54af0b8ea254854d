/*
 * Ties the component type names that templates use to C++ types, all in one shared registry.
 * Gameplay types are registered first, then the screens, then the panels and the turning
 * component. A type registered with a callback gets its template fields from that callback, which
 * copies them into the component by name.
 */
#include "app/details/AppComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "framework/dev/DebugPanel.h"
#include "game/details/GameDevPanel.h"
#include "game/details/GameInstaller.h"
#include "game/details/KeyTurning.h"
#include "ui/details/ScreenComponents.h"

namespace Main::App::Details {

void RegisterAppComponents() {
    Game::Details::RegisterGameComponents();
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Shared();
    UI::Details::RegisterScreenComponents(registry);
    // A new template field of this panel needs a ReadField line here, or the template's value for
    // it is not copied.
    registry.Register<Game::Details::GameDevPanel>("GameDevPanel",
                                                   [](Game::Details::GameDevPanel& panel, const Engine::ComponentFields& fields) {
                                                       Engine::ReadField(fields, "width", panel.width);
                                                       Engine::ReadField(fields, "height", panel.height);
                                                       Engine::ReadField(fields, "easyMode", panel.easyMode);
                                                   });
    // Registered without a callback, so no template field is read into it here.
    registry.Register<Game::Details::KeyTurning>("KeyTurning");
    registry.Register<Quor::Dev::DebugPanel>("DebugPanel", [](Quor::Dev::DebugPanel& panel, const Engine::ComponentFields& fields) {
        Engine::ReadField(fields, "fontSize", panel.fontSize);
    });
}

}  // namespace Main::App::Details
