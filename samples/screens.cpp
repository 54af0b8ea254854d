// Sample: the screens of assets/UI in name order over a plain background, so their markup can
// be looked at in any window size. Run with `ringfall --sample screens --size 1280x720` and
// press Space for the next screen; with `--frames N` each shows for a second instead
// (`--screenshot hud.png --frames 50` saves the first screen, `--frames 110` the second, and so
// on). Buttons answer with a line on the standard output.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenBuilder.h"
#include "engine/ui/ScreenLayer.h"
#include "engine/ui/ScreenMarkup.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/ViewAnimation.h"
#include "engine/window/GameWindow.h"
#include "engine/window/WindowHost.h"
#include "samples/Sample.h"

namespace {

using namespace Engine;

constexpr int kFramesPerScreen = 60;

// Shows one screen at a time, starting its animations as it comes up.
class ScreenCycler final : public Behaviour {
public:
    std::vector<GameObject*> screens;
    bool byKey = false;  // Space moves on; otherwise a second each

protected:
    void Update() override {
        if (byKey && Input::HasCurrent() && Input::Current().GetKeyDown(KeyCode::Space)) {
            ++shown_;
        }
        const int step = byKey ? shown_ : time().frameCount() / kFramesPerScreen;
        const int index = step % static_cast<int>(screens.size());
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const bool shown = static_cast<int>(i) == index;
            if (shown && !screens[i]->activeSelf()) {
                for (ViewAnimation* animation : screens[i]->GetComponentsInChildren<ViewAnimation>(true)) {
                    animation->Play();
                }
            }
            screens[i]->SetActive(shown);
        }
    }

private:
    int shown_ = 0;
};

int Run(const Samples::SampleArgs& args) {
    Runtime runtime;
    GameWindow window(runtime, args.WindowSettings("Ringfall - screens sample"));
    Scene& scene = runtime.scene();

    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.tag_set(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>().background_set({Color(0.35f, 0.45f, 0.7f), Color(0.2f, 0.15f, 0.3f)});

    AssetStore store(AssetStore::DefaultRoot());
    ScreenMarkup::RegisterLoader(store);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store.root() / "UI")) {
        if (entry.path().extension() == ".xml") {
            names.push_back("UI/" + entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    auto& cycler = scene.CreateGameObject("Cycler").AddComponent<ScreenCycler>();
    cycler.byKey = args.frames == 0;
    for (const std::string& name : names) {
        const auto markup = store.Load<ScreenMarkup>(name);
        ScreenHandlers handlers;
        for (const auto& node : markup->root().select_nodes("//*[@onClick]")) {
            const std::string handler = node.node().attribute("onClick").value();
            handlers[handler] = [name, handler] {
                fmt::print("{0}: {1}\n", name, handler);
                std::fflush(stdout);
            };
        }
        GameObject& screen = ScreenBuilder::Build(scene, *markup, handlers);
        screen.SetActive(false);
        cycler.screens.push_back(&screen);
    }
    fmt::print("screens sample: {0}\n", fmt::join(names, ", "));

    ScreenLayer layer(runtime);
    window.host().AddOverlay(layer.drawList());
    if (window.headless() && args.frames == 0) {
        runtime.RunFrames(kFramesPerScreen * static_cast<int>(names.size()), 1.0f / 60.0f);
        return 0;
    }
    return window.Run();
}

}  // namespace

static const bool registered = Samples::Register("screens", "the screens of assets/UI, one after another", &Run);
