// The rewarded-video stand-in screen drawn in the running scene: a dark cover over the main
// camera's view, a "video" panel, and a bar that shrinks as the video runs (amber, then green
// once it can be skipped). Start with `DesktopAdsSdk(&screen)`; with no camera it draws nothing.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/IAdScreen.h"
#include "engine/render/Material.h"

namespace Engine {

class SceneAdScreen final : public IAdScreen {
public:
    static constexpr Color kCover{0.04f, 0.04f, 0.06f, 1.0f};
    static constexpr Color kPanel{0.16f, 0.18f, 0.28f, 1.0f};
    static constexpr Color kWaitBar{1.0f, 0.7f, 0.1f, 1.0f};
    static constexpr Color kSkipBar{0.2f, 0.85f, 0.3f, 1.0f};

    SceneAdScreen();
    ~SceneAdScreen() override;
    SceneAdScreen(const SceneAdScreen&) = delete;
    SceneAdScreen& operator=(const SceneAdScreen&) = delete;

    /// Puts the screen ("_AdScreen", under the main camera) up, or updates its bar.
    void Update(std::string_view placementId, float secondsLeft, bool canSkip) override;
    /// Takes the screen down at the end of the frame.
    void Hide() override;

    /// The screen's object while it is up.
    GameObject* screenObject() const { return screen_.get(); }
    /// The bar's object while the screen is up.
    GameObject* barObject() const { return bar_.get(); }

private:
    bool Build();

    WeakRef<GameObject> screen_;
    WeakRef<GameObject> bar_;
    std::shared_ptr<Material> barMaterial_;
    float barWidth_ = 0;
};

}  // namespace Engine
