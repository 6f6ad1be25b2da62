#pragma once
// A dark cover over everything except a rectangular hole (the tutorial's light
// mask). Hits outside the hole stop here; hits inside it pass through to what
// lies below. The hole is another rect, set in code or named in data ("hole":
// a child path below this object, or below its parent for a sibling).

#include <array>
#include <string>

#include "engine/core/VisibleChanges.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIUtility.h"

namespace engine {

class HoleMask : public Graphic {
    ENGINE_COMPONENT(HoleMask)
public:
    HoleMask() { m_color = Color{0, 0, 0, 0.7f}; }

    RectTransform* hole() const { return m_hole.Get(this, "hole"); }
    void SetHole(RectTransform* rt) {
        m_hole.Set(rt);
        VisibleChanges::Mark();
    }
    void SetHolePath(const std::string& path) {
        m_hole.SetPath(path);
        VisibleChanges::Mark();
    }

    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Render(DrawContext& ctx, const UIDrawItem& item) const override;

    // The covered parts of the rect, in this object's space: up to four pieces
    // around the hole (one, the whole rect, when there is no hole). Returns the count.
    int CoverPieces(std::array<Rect, 4>& out) const;
    // The hole in this object's space, clipped to the rect (false: no hole).
    bool HoleRect(Rect& out) const;

    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override { m_hole.Remap(map); }

private:
    ChildRef<RectTransform> m_hole;
};

}  // namespace engine
