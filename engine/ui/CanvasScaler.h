#pragma once
// Sets its canvas's scale factor from the screen size: a constant factor, or
// scaled from a reference resolution (the 720 x 1280 design screen) matching
// the width, the height or a blend of the two.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match width, 1: match height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    // The scale factor for a screen of that size.
    float ComputeScale(Vector2 screen) const;
    // Applies it to the canvas on this object.
    void Handle();

    void OnEnable() override { Handle(); }
    void Serialize(PropertyVisitor& v) override;

private:
    bool m_loggedBad = false;
};

}  // namespace engine
