/*
 * Derives a scale from the screen size and gives it to the canvas on the same object, if that is a
 * root canvas. Handle uses the size at the moment it runs, so a later resize counts from the next
 * call.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float w = screen.x / referenceResolution.x;
    float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For 1440 x 1920 against 720 x 1280 the ratios are 2 and 1.5: Expand takes 1.5, so the
        // whole reference area fits, and Shrink takes 2.
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        default: {
            // Blend in log space, so that a half-way match treats doubling and halving alike.
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 blend to 0 and give
            // scale 1; a plain average would give 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(w), std::log2(h), m));
        }
    }
}

void CanvasScaler::Handle() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    // Writing the test as !(scaleFactor > 0) catches NaN too.
    if ((uiScaleMode == ScaleMode::ScaleWithScreenSize && (referenceResolution.x <= 0 || referenceResolution.y <= 0)) ||
        (uiScaleMode == ScaleMode::ConstantPixelSize && !(scaleFactor > 0))) {
        // Never reset, so each component warns once at most, however often Handle runs.
        if (!m_loggedBad) {
            m_loggedBad = true;
            Log::Warning(Format("CanvasScaler on '{0}': invalid reference resolution or scale, using 1", name()));
        }
        canvas->SetScaleFactor(1.0f);
        return;
    }
    Vector2Int px = Input::screenSize();
    float s = ComputeScale({static_cast<float>(px.x), static_cast<float>(px.y)});
    if (s != canvas->scaleFactor()) canvas->SetScaleFactor(s);
}

void CanvasScaler::Serialize(PropertyVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
    v.Field("scaleFactor", scaleFactor);
}

}  // namespace engine
