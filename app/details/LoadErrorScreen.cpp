#include "app/details/LoadErrorScreen.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/ui/View.h"

namespace Main::App::Details {
namespace {

// Escape ends the run as closing the window does: a player on the keyboard alone can leave.
class QuitOnEscape final : public Engine::Behaviour {
protected:
    void Update() override {
        if (Engine::Input::Current().GetKeyDown(Engine::KeyCode::Escape)) {
            scene().runtime().Quit();
        }
    }
};

Engine::UIText& AddText(Engine::GameObject& canvas, const char* name, const glm::vec2& anchor, const glm::vec2& size,
                        int fontSize, std::string text) {
    Engine::GameObject& object = canvas.scene().CreateGameObject(name, &canvas.transform());
    auto& view = object.AddComponent<Engine::View>();
    view.anchor = anchor;
    view.size = size;
    auto& label = object.AddComponent<Engine::UIText>();
    label.text_set(std::move(text));
    label.fontSize = fontSize;
    label.wrap = true;
    label.fit = true;
    return label;
}

}  // namespace

Engine::GameObject& LoadErrorScreen::Build(Engine::Scene& scene, const std::string& why) {
    Engine::GameObject& camera = scene.CreateGameObject("LoadErrorCamera");
    camera.tag_set(Engine::Camera::kMainCameraTag);
    camera.AddComponent<Engine::Camera>().background_set(Engine::Background::Solid({0.12f, 0.05f, 0.05f, 1.0f}));
    camera.AddComponent<QuitOnEscape>();
    Engine::GameObject& canvas = scene.CreateGameObject("LoadError");
    canvas.AddComponent<Engine::Canvas>();
    AddText(canvas, "Title", {0.5f, 0.8f}, {640.0f, 120.0f}, 56, kTitle);
    Engine::UIText& message = AddText(canvas, "Why", {0.5f, 0.5f}, {640.0f, 560.0f}, 34, why);
    message.color = {1.0f, 0.85f, 0.7f, 1.0f};
    AddText(canvas, "Hint", {0.5f, 0.15f}, {640.0f, 140.0f}, 30, kHint);
    return canvas;
}

}  // namespace Main::App::Details
