/*
 * Discards the start callback it is given, and attaches click sounds to a screen's buttons through
 * a shared audio service that must not be null.
 */
#include "ui/details/UIService.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UIButton.h"

namespace Main::UI::Details {

// Nothing listens for the start signal; the setter exists so callers may hand one over.
void UIService::onStart_set(std::function<void(const std::string&)> /*callback*/) {}

}  // namespace Main::UI::Details

namespace Main::UI::Details {

UIService::ButtonSoundSetter::ButtonSoundSetter(std::shared_ptr<Quor::Audio::IAudioService> audio)
    : audio_(std::move(audio)) {
    // Tests the member because the parameter has been moved from and is null by now.
    if (!audio_) {
        throw std::invalid_argument("audio");
    }
}

void UIService::ButtonSoundSetter::ApplyClickSoundToButtons(Engine::Transform& rootTransform,
                                                            const Quor::Audio::ClipRef& buttonSound) const {
    if (!buttonSound) {
        return;
    }
    for (Engine::UIButton* button : rootTransform.gameObject().GetComponentsInChildren<Engine::UIButton>(true)) {
        // The entry holds its own copies of the audio pointer and the clip, so it can outlive this
        // setter. Another call adds another entry per button.
        button->trigger().AddEntry(Engine::EventTriggerType::PointerClick, [audio = audio_, buttonSound] {
            const Quor::Audio::ClipRef clips[] = {buttonSound};
            audio->PlayRandomSound(clips);
        });
    }
}

}  // namespace Main::UI::Details
