#pragma once
// Clips the objects below to this object's rect, shrunk by a padding (left,
// bottom, right, top), without needing a graphic of its own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;

    // The clipping rect in the object's own space.
    Rect ClipRect() const;
    void Serialize(PropertyVisitor& v) override;
};

}  // namespace engine
