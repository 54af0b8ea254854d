// Where a text element anchors its lines: three rows (upper, middle, lower) by three columns
// (left, centre, right). Start with `HorizontalFactor` for the column as 0, 0.5 or 1.
#pragma once

namespace Quor::Components {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// 0 for the left anchors, 0.5 for the centre ones, 1 for the right ones.
inline float HorizontalFactor(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

}  // namespace Quor::Components
