// The screen service: holds the panels that registered last. Built once per application.
#pragma once

#include <memory>

#include "ui/IUIService.h"

namespace Engine {
class Transform;
}

namespace Main::UI::Details {

class UIService final : public IUIService {
public:
    /// Gives every button of a screen the click sound (a root view does this at its start).
    class ButtonSoundSetter {
    public:
        explicit ButtonSoundSetter(std::shared_ptr<Quor::Audio::IAudioService> audio);
        /// Adds to every button under `rootTransform` (inactive ones too) a pointer-click entry
        /// playing `buttonSound`; with no sound, nothing.
        void ApplyClickSoundToButtons(Engine::Transform& rootTransform, const Quor::Audio::ClipRef& buttonSound) const;

    private:
        std::shared_ptr<Quor::Audio::IAudioService> audio_;
    };

    explicit UIService(UISetting setting) : setting_(std::move(setting)) {}

    const UISetting& setting() const override { return setting_; }
    void onStart_set(std::function<void(const std::string&)> callback) override;

    IUIMainMenu* mainMenu() const override { return mainMenu_.get(); }
    void mainMenu_set(PanelRef<IUIMainMenu> menu) override { mainMenu_ = std::move(menu); }
    IUIHUD* hud() const override { return hud_.get(); }
    void hud_set(PanelRef<IUIHUD> hud) override { hud_ = std::move(hud); }
    IUIResult* result() const override { return result_.get(); }
    void result_set(PanelRef<IUIResult> result) override { result_ = std::move(result); }

private:
    UISetting setting_;
    PanelRef<IUIMainMenu> mainMenu_;
    PanelRef<IUIHUD> hud_;
    PanelRef<IUIResult> result_;
};

}  // namespace Main::UI::Details
