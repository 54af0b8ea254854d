/*
 * Makes the seven screen components available to the component registry under their own type
 * names. Every registration goes through one helper, which adds a reader that copies the template
 * field "markup" into the component. The path must be in place before the component is injected,
 * because that is when the screen is built from it.
 */
#include "ui/details/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateFields.h"
#include "ui/details/UIEdgeFlash.h"
#include "ui/details/UIGameScene.h"
#include "ui/details/UIHUD.h"
#include "ui/details/UIMainMenu.h"
#include "ui/details/UIPause.h"
#include "ui/details/UIResult.h"
#include "ui/details/UISplashScene.h"

namespace Main::UI::Details {
namespace {

// The panels and the root views declare `markup` in separate bases, so this is a template that
// needs only a public member of that name.
template <class T>
void RegisterWithMarkup(Engine::ComponentRegistry& registry, const char* name) {
    registry.Register<T>(name, [](T& component, const Engine::ComponentFields& fields) {
        Engine::ReadField(fields, "markup", component.markup);
    });
}

}  // namespace

void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
    RegisterWithMarkup<UISplashScene>(registry, "UISplashScene");
    RegisterWithMarkup<UIGameScene>(registry, "UIGameScene");
    RegisterWithMarkup<UIMainMenu>(registry, "UIMainMenu");
    RegisterWithMarkup<UIHUD>(registry, "UIHUD");
    RegisterWithMarkup<UIResult>(registry, "UIResult");
    RegisterWithMarkup<UIPause>(registry, "UIPause");
    RegisterWithMarkup<UIEdgeFlash>(registry, "UIEdgeFlash");
}

}  // namespace Main::UI::Details
