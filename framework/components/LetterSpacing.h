// A mesh effect for a screen text: moves every character sideways so the gaps between letters
// grow (or shrink) by `spacing` hundredths of the font size, keeping each line's alignment.
// Start with `AddComponent<LetterSpacing>()` beside a text element implementing `ISpacedText`;
// the text calls `ModifyMesh` whenever it rebuilds its mesh (six vertices a character).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/DrawList2D.h"

namespace Quor::Components {

class LetterSpacing final : public Engine::Behaviour {
public:
    LetterSpacing() = default;
    LetterSpacing(const LetterSpacing&) = default;

    /// Hundredths of the font size: 100 adds one font size between neighbours; negative tightens.
    float spacing() const { return m_spacing; }
    /// Stores a new value and asks the text for a new mesh; the same value does nothing.
    void spacing_set(float value);

    /// Applies the spacing to the text mesh's vertex stream in place (only while active).
    void ModifyMesh(std::vector<Engine::Vertex2D>& stream);
    /// Moves the vertices character by character (only while active). Without a text element
    /// it logs "LetterSpacing: Missing Text component" and changes nothing.
    void ModifyVertices(std::vector<Engine::Vertex2D>& verts);

private:
    float m_spacing = 0.0f;
};

}  // namespace Quor::Components
