#pragma once
// Clips the objects below to this object's rect, shrunk by a padding (left,
// bottom, right, top), without needing a graphic of its own. A new padding
// marks a visible change.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    float paddingLeft() const { return m_padding[0]; }
    float paddingBottom() const { return m_padding[1]; }
    float paddingRight() const { return m_padding[2]; }
    float paddingTop() const { return m_padding[3]; }
    void SetPadding(float left, float bottom, float right, float top);

    // The clipping rect in the object's own space.
    Rect ClipRect() const;
    // "padding": [left, bottom, right, top].
    void Serialize(PropertyVisitor& v) override;

private:
    float m_padding[4] = {0, 0, 0, 0};
};

}  // namespace engine
