#pragma once
// How a text looks: font, size, colour, alignment in its box, wrapping, best
// fit, outline, colour markup and line spacing.

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// 0 left / top, 1 centre, 2 right / bottom.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

struct TextStyle {
    std::string font = "DejaVuSans";
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines to fit the box width (when the box has one)
    bool bestFit = false;  // shrink from maxSize down to minSize until the text fits the box
    int minSize = 10;
    int maxSize = 40;
    Color outlineColor = Color::black();
    float outlineWidth = 0;  // pixels; 0: no outline
    bool richText = true;    // <color=#RRGGBB>..</color>, <b>..</b>, <i>..</i>
    float lineSpacing = 1.0f;
    bool rightToLeft = false;  // passed to the shaping hook; no shaping yet
};

}  // namespace engine
