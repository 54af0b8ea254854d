#include "engine/platform/DesktopAdsSdk.h"

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/SceneAdScreen.h"

namespace Engine {
namespace {

// Moves the SDK's video on by each frame's real time; Escape or Space skips it.
class AdsClock final : public Behaviour {
public:
    explicit AdsClock(DesktopAdsSdk* sdk) : sdk(sdk) {}
    void Update() override {
        if (sdk == nullptr) {
            return;
        }
        if (Input::HasCurrent() && (Input::Current().GetKeyDown(KeyCode::Escape) ||
                                    Input::Current().GetKeyDown(KeyCode::Space))) {
            sdk->Skip();
        }
        // Real time: a game paused beneath the video (time scale 0) must not hold it.
        sdk->Advance(time().unscaledDeltaTime());
    }
    DesktopAdsSdk* sdk;
};

}  // namespace

DesktopAdsSdk::DesktopAdsSdk(IAdScreen* screen) : screen_(screen) {}

DesktopAdsSdk::~DesktopAdsSdk() {
    if (auto* clock = static_cast<AdsClock*>(driver_.get())) {
        clock->sdk = nullptr;
    }
}

DesktopAdsSdk& DesktopAdsSdk::Platform() {
    static SceneAdScreen screen;
    static DesktopAdsSdk sdk(&screen);
    if (!sdk.driver_ && Runtime::HasCurrent()) {
        sdk.DriveWith(Runtime::Current());
    }
    return sdk;
}

void DesktopAdsSdk::DriveWith(Runtime& runtime) {
    if (auto* old = static_cast<AdsClock*>(driver_.get())) {
        old->sdk = nullptr;
    }
    GameObject& holder = runtime.scene().CreateGameObject("_Ads");
    runtime.scene().DontDestroyOnLoad(holder);
    driver_ = WeakRef<Behaviour>(holder.AddComponent<AdsClock>(this));
}

void DesktopAdsSdk::Initialize(std::string_view gameId) {
    initialized_ = true;
    gameId_ = std::string(gameId);
    Log::Info("Ads", "Desktop ads stand-in started for game {0}",
              gameId_.empty() ? "(no id)" : gameId_);
}

bool DesktopAdsSdk::IsReady(std::string_view placementId) {
    return initialized_ && !showing() && !placementId.empty();
}

void DesktopAdsSdk::Show(std::string_view placementId,
                         std::function<void(AdsShowResult)> onComplete) {
    if (!onComplete) {
        throw std::invalid_argument("onComplete");
    }
    if (!IsReady(placementId)) {
        onComplete(AdsShowResult::Failed);
        return;
    }
    placement_ = std::string(placementId);
    secondsLeft_ = kVideoSeconds;
    onComplete_ = std::move(onComplete);
    if (screen_ != nullptr) {
        screen_->Update(placement_, secondsLeft_, canSkip());
    }
}

void DesktopAdsSdk::Advance(float seconds) {
    if (!showing()) {
        return;
    }
    secondsLeft_ -= seconds > 0 ? seconds : 0;
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        End(AdsShowResult::Finished);
    } else if (screen_ != nullptr) {
        screen_->Update(placement_, secondsLeft_, canSkip());
    }
}

bool DesktopAdsSdk::Skip() {
    if (!canSkip()) {
        return false;
    }
    End(AdsShowResult::Skipped);
    return true;
}

void DesktopAdsSdk::End(AdsShowResult result) {
    // The callback is taken out first: it may start the next video from inside itself.
    auto onComplete = std::move(onComplete_);
    onComplete_ = nullptr;
    if (screen_ != nullptr) {
        screen_->Hide();
    }
    onComplete(result);
}

}  // namespace Engine
