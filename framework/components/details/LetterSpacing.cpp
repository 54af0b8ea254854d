#include "framework/components/LetterSpacing.h"

#include "engine/log/Log.h"
#include "engine/text/Utf8.h"
#include "framework/components/ISpacedText.h"

namespace Quor::Components {
namespace {
constexpr std::size_t kVerticesPerCharacter = 6;
}  // namespace

void LetterSpacing::spacing_set(float value) {
    if (m_spacing == value) {
        return;
    }
    m_spacing = value;
    if (auto* text = GetComponent<ISpacedText>()) {
        text->SetVerticesDirty();
    }
}

void LetterSpacing::ModifyMesh(std::vector<Engine::Vertex2D>& stream) {
    if (!isActiveAndEnabled()) {
        return;
    }
    std::vector<Engine::Vertex2D> verts(stream);
    ModifyVertices(verts);
    stream = std::move(verts);
}

void LetterSpacing::ModifyVertices(std::vector<Engine::Vertex2D>& verts) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const auto* text = GetComponent<ISpacedText>();
    if (text == nullptr) {
        Engine::Log::Warning("LetterSpacing: Missing Text component");
        return;
    }
    const std::u32string characters = Engine::DecodeUtf8(text->text());
    const float letterOffset = m_spacing * static_cast<float>(text->fontSize()) / 100.0f;
    const float factor = HorizontalFactor(text->alignment());

    std::size_t glyph = 0;
    std::size_t lineStart = 0;
    while (lineStart <= characters.size()) {
        std::size_t lineEnd = characters.find(U'\n', lineStart);
        if (lineEnd == std::u32string::npos) {
            lineEnd = characters.size();
        }
        const std::size_t length = lineEnd - lineStart;
        const float lineOffset = length == 0 ? 0.0f : static_cast<float>(length - 1) * letterOffset * factor;
        for (std::size_t j = 0; j < length; ++j) {
            const std::size_t first = glyph * kVerticesPerCharacter;
            if (first + kVerticesPerCharacter > verts.size()) {
                return;  // the text was cut short by its box: no vertices past here
            }
            const float shift = letterOffset * static_cast<float>(j) - lineOffset;
            for (std::size_t v = first; v < first + kVerticesPerCharacter; ++v) {
                verts[v].position.x += shift;
            }
            ++glyph;
        }
        ++glyph;  // the line break has six vertices of its own
        lineStart = lineEnd + 1;
    }
}

}  // namespace Quor::Components
