#pragma once
// Effects that move a UI text's characters: the text hands its glyph quads (six
// vertices per character, two triangles, in its rect's space) to every enabled
// effect on its object before it draws. Each character is rasterised once and
// drawn where the effect moved its quad (the quad's centre; quads are moved,
// not bent).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv0;
};

class BaseMeshEffect : public Component {
public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& o) : Component(o) {}
    // Changes the vertices in place; the count stays.
    virtual void ModifyMesh(std::vector<UIVertex>& stream) = 0;
};

}  // namespace engine
