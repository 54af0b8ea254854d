// Letter spacing for a screen text: the gaps between letters grow (or shrink) by `spacing`
// hundredths of the font size, each line keeping its alignment. The text drawer does the
// spacing (`UIText::letterSpacing`); this component is its front for scene objects.
// Start with `AddComponent<LetterSpacing>()` beside a `UIText`, then `spacing_set(10)`.
#pragma once

#include "engine/core/Behaviour.h"

namespace Quor::Components {

class LetterSpacing final : public Engine::Behaviour {
public:
    LetterSpacing() = default;
    LetterSpacing(const LetterSpacing&) = default;

    /// Hundredths of the font size: 100 adds one font size between neighbours; negative tightens.
    float spacing() const { return m_spacing; }
    /// Stores a new value and, while active, gives it to the text; the same value does nothing.
    void spacing_set(float value);

protected:
    /// The text is spaced only while this component is active.
    void OnEnable() override { Apply(m_spacing); }
    void OnDisable() override { Apply(0.0f); }

private:
    /// Without a text a spacing other than 0 logs "LetterSpacing: Missing Text component".
    void Apply(float spacing);

    float m_spacing = 0.0f;
};

}  // namespace Quor::Components
