/*
 * Hands the stored spacing to the text on the same object, at once while active and otherwise when
 * OnEnable next runs.
 */
#include "framework/components/LetterSpacing.h"

#include "engine/log/Log.h"
#include "engine/ui/UIText.h"

namespace Quor::Components {

void LetterSpacing::spacing_set(float value) {
    if (m_spacing == value) {
        return;
    }
    m_spacing = value;
    if (isActiveAndEnabled()) {
        Apply(m_spacing);
    }
}

void LetterSpacing::Apply(float spacing) {
    auto* text = GetComponent<Engine::UIText>();
    if (text == nullptr) {
        // Zero passes silently, so disabling the component on an object without a text logs
        // nothing.
        if (spacing != 0.0f) {
            Engine::Log::Warning("LetterSpacing: Missing Text component");
        }
        return;
    }
    text->letterSpacing = spacing;
}

}  // namespace Quor::Components
