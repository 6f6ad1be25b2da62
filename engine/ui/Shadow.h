#pragma once
// A drop shadow under the graphic on the same object: a copy drawn first, in
// the effect colour, moved by the effect distance.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
    ENGINE_COMPONENT(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // The offsets of the copies drawn under the graphic.
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int i) const { return effectDistance; }
    // The colour of the copies for a graphic drawn in `graphicColor`.
    Color CopyColor(Color graphicColor) const;

    void Serialize(PropertyVisitor& v) override;
};

}  // namespace engine
