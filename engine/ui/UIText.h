// Screen-space text of a view: its text, size, colour and outline colour.
// Start with `AddComponent<UIText>()` beside a `View`; code sets `text_set` by the view's name.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/text/TextDrawer.h"

namespace Engine {

class UIText : public Component {
public:
    const std::string& text() const { return text_; }
    void text_set(std::string value) { text_ = std::move(value); }

    int fontSize = 32;                       ///< canvas units
    glm::vec4 color{1.0f};                   ///< text colour, RGBA 0..1
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;               ///< canvas units; 0: no outline
    /// Space added between neighbouring characters, in hundredths of the font size (100 adds
    /// one font size; negative tightens). Lines keep their alignment.
    float letterSpacing = 0.0f;
    TextAlign horizontal = TextAlign::Center;
    TextAlign vertical = TextAlign::Center;
    bool wrap = false;  ///< break lines at spaces to stay within the view's width
    bool fit = false;   ///< shrink the font size until the text fits the view
    bool clip = false;  ///< draw nothing outside the view

private:
    std::string text_;
};

}  // namespace Engine
