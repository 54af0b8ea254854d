// What `LetterSpacing` needs of the text element on its object: the text, its font size, its
// anchor and a way to ask for a new mesh. Start by implementing it on a screen text component.
#pragma once

#include <string_view>

#include "framework/components/TextAnchor.h"

namespace Quor::Components {

class ISpacedText {
public:
    virtual ~ISpacedText() = default;
    /// The text as laid out, lines split at '\n'.
    virtual std::string_view text() const = 0;
    /// Font size in pixels.
    virtual int fontSize() const = 0;
    virtual TextAnchor alignment() const = 0;
    /// Marks the text's mesh for rebuilding (which calls the mesh effects again).
    virtual void SetVerticesDirty() = 0;
};

}  // namespace Quor::Components
