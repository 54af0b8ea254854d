#include "engine/platform/SceneAdScreen.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"

namespace Engine {
namespace {

// Layers of the screen, as distances in front of the camera in units of its near plane; the
// nearer a layer, the later it covers what lies behind.
constexpr float kCoverDepth = 1.6f;
constexpr float kPanelDepth = 1.4f;
constexpr float kBarDepth = 1.2f;

GameObject& Layer(Scene& scene, Transform& parent, const char* name, float depth, float width,
                  float height, std::shared_ptr<Material> material) {
    GameObject& object = scene.CreateGameObject(name, &parent);
    object.transform().localPosition_set({0.0f, 0.0f, depth});
    object.transform().localScale_set({width, height, 1.0f});
    object.AddComponent<MeshRenderer>(Meshes::Quad(), std::move(material));
    return object;
}

}  // namespace

SceneAdScreen::SceneAdScreen() : barMaterial_(Material::Unlit(kWaitBar)) {}

SceneAdScreen::~SceneAdScreen() {
    if (GameObject* screen = screen_.get()) {
        screen->scene().Destroy(*screen);
    }
}

bool SceneAdScreen::Build() {
    if (!Runtime::HasCurrent()) {
        return false;
    }
    Scene& scene = Runtime::Current().scene();
    Camera* camera = Camera::main(scene);
    if (camera == nullptr) {
        return false;
    }
    const float near = camera->nearClipPlane();
    const float aspect = camera->pixelHeight() > 0 ? camera->aspect() : 1.0f;
    // The visible height at the cover's distance, a little more so no edge shows.
    auto heightAt = [&](float distance) {
        float height = camera->orthographic()
                           ? 2.0f * camera->orthographicSize()
                           : 2.0f * distance * std::tan(glm::radians(camera->fieldOfView()) / 2.0f);
        return height * 1.1f;
    };

    GameObject& screen = scene.CreateGameObject("_AdScreen", &camera->transform());
    Transform& root = screen.transform();
    float coverHeight = heightAt(near * kCoverDepth);
    Layer(scene, root, "Cover", near * kCoverDepth, coverHeight * aspect, coverHeight,
          Material::Unlit(kCover));
    float panelHeight = heightAt(near * kPanelDepth) / 1.1f;
    Layer(scene, root, "Panel", near * kPanelDepth, panelHeight * aspect * 0.8f, panelHeight * 0.5f,
          Material::Unlit(kPanel));
    float barHeight = heightAt(near * kBarDepth) / 1.1f;
    barWidth_ = barHeight * aspect * 0.8f;
    GameObject& bar =
        Layer(scene, root, "Bar", near * kBarDepth, barWidth_, barHeight * 0.03f, barMaterial_);
    bar.transform().localPosition_set({0.0f, -barHeight * 0.35f, near * kBarDepth});
    screen_ = screen;
    bar_ = bar;
    return true;
}

void SceneAdScreen::Update(std::string_view, float secondsLeft, bool canSkip) {
    if (!screen_ && !Build()) {
        return;
    }
    GameObject* bar = bar_.get();
    if (bar == nullptr) {
        return;
    }
    // The bar shrinks toward its left end.
    float fraction = std::clamp(secondsLeft / DesktopAdsSdk::kVideoSeconds, 0.0f, 1.0f);
    glm::vec3 position = bar->transform().localPosition();
    position.x = -barWidth_ * (1.0f - fraction) / 2.0f;
    bar->transform().localPosition_set(position);
    glm::vec3 scale = bar->transform().localScale();
    scale.x = barWidth_ * fraction;
    bar->transform().localScale_set(scale);
    barMaterial_->color_set(canSkip ? kSkipBar : kWaitBar);
}

void SceneAdScreen::Hide() {
    if (GameObject* screen = screen_.get()) {
        screen->scene().Destroy(*screen);
    }
    screen_.reset();
    bar_.reset();
}

}  // namespace Engine
