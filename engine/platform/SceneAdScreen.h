// The rewarded-video stand-in screen: a canvas above every other screen ("_AdScreen", kept
// across scene loads) whose cover fills the screen, with what it is ("Rewarded video"), the
// time left, how to skip, and a bar that shrinks (amber, then green once skipping is allowed).
// Start with `DesktopAdsSdk(&screen)`; the screen layer draws it last, the SDK holds the input.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/IAdScreen.h"
#include "engine/render/Color.h"

namespace Engine {

class Canvas;
class UIImage;
class UIText;
class View;

class SceneAdScreen final : public IAdScreen {
public:
    static constexpr Color kCover{0.04f, 0.04f, 0.06f, 1.0f};
    static constexpr Color kPanel{0.16f, 0.18f, 0.28f, 1.0f};
    static constexpr Color kWaitBar{1.0f, 0.7f, 0.1f, 1.0f};
    static constexpr Color kSkipBar{0.2f, 0.85f, 0.3f, 1.0f};
    /// Above any screen of the game.
    static constexpr int kSortOrder = 1 << 20;
    /// Width of the full bar, in canvas units.
    static constexpr float kBarWidth = 560.0f;

    SceneAdScreen() = default;
    ~SceneAdScreen() override;
    SceneAdScreen(const SceneAdScreen&) = delete;
    SceneAdScreen& operator=(const SceneAdScreen&) = delete;

    /// Puts the screen up in the running scene (nothing without one), or updates its texts and
    /// bar.
    void Update(std::string_view placementId, float secondsLeft, bool canSkip) override;
    /// Takes the screen down at the end of the frame.
    void Hide() override;

    /// The screen's object while it is up.
    GameObject* screenObject() const { return screen_.get(); }
    Canvas* canvas() const;
    /// The texts: what it is, the time left, how to skip; empty while the screen is down.
    std::string_view title() const;
    std::string_view countdown() const;
    std::string_view hint() const;
    /// The bar's view while the screen is up.
    View* bar() const { return bar_.get(); }

private:
    bool Build();

    WeakRef<GameObject> screen_;
    WeakRef<UIText> title_;
    WeakRef<UIText> countdown_;
    WeakRef<UIText> hint_;
    WeakRef<View> bar_;
    WeakRef<UIImage> barImage_;
};

}  // namespace Engine
