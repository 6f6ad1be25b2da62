/*
 * Keeps one process-wide record of the output size, the letterboxed area inside it and the dpi.
 * ConfigureOutput computes the area; the getters and the two point conversions read it.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/VisibleChanges.h"

namespace engine {

namespace {
struct ScreenState {
    int outW = Screen::kDesignWidth, outH = Screen::kDesignHeight;
    IntRect view{0, 0, Screen::kDesignWidth, Screen::kDesignHeight};
    float dpi = 160;
};
ScreenState& St() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return St().view.w; }
int Screen::height() { return St().view.h; }
float Screen::dpi() { return St().dpi; }
void Screen::SetDpi(float dpi) {
    // Zero, negative, infinite and NaN values leave the old dpi in place.
    if (dpi > 0 && std::isfinite(dpi)) St().dpi = dpi;
}
int Screen::outputWidth() { return St().outW; }
int Screen::outputHeight() { return St().outH; }
IntRect Screen::viewport() { return St().view; }

void Screen::ConfigureOutput(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    auto& s = St();
    if (s.outW != w || s.outH != h) VisibleChanges::Mark();
    s.outW = w;
    s.outH = h;
    // Widest area of the design ratio that fits; integer maths (no overflow at these sizes).
    int64_t vw = w, vh = static_cast<int64_t>(w) * kDesignHeight / kDesignWidth;
    // Full width would be too tall, so height decides. For 1920 x 1080, vh is 3413, which becomes
    // 1080; vw becomes 607 and the left bar 656.
    if (vh > h) {
        vh = h;
        vw = static_cast<int64_t>(h) * kDesignWidth / kDesignHeight;
    }
    // Rounding down can give 0 for extreme shapes: an output of 1000 x 1 yields vw = 720 / 1280 =
    // 0.
    vw = std::max<int64_t>(1, vw);
    vh = std::max<int64_t>(1, vh);
    s.view = {static_cast<int>((w - vw) / 2), static_cast<int>((h - vh) / 2), static_cast<int>(vw),
              static_cast<int>(vh)};
}

Vector2 Screen::OutputToScreen(Vector2 p) {
    const IntRect& v = St().view;
    // The y axis flips here: the area's top edge maps to its height, its bottom edge to 0.
    return {p.x - v.x, static_cast<float>(v.h) - (p.y - v.y)};
}

Vector2 Screen::ScreenToOutput(Vector2 p) {
    const IntRect& v = St().view;
    return {p.x + v.x, v.y + static_cast<float>(v.h) - p.y};
}

void Screen::ResetForTests() { St() = ScreenState{}; }

}  // namespace engine
