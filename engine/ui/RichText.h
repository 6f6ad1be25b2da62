#pragma once
// The markup texts may carry: <color=#RRGGBB[AA]>..</color>, <b>..</b>,
// <i>..</i>, <size=N>..</size>. Split into runs for drawing, or stripped for measuring.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};

class RichText {
public:
    // Runs in order; unknown or unbalanced tags stay as plain text.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor);
    static std::string Strip(std::string_view text);
};

}  // namespace engine
