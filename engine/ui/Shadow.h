#pragma once
// A drop shadow under the graphic on the same object: a copy drawn first, in
// the effect colour, moved by the effect distance. The setters mark a visible
// change, so a changed shadow is drawn on the next frame.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class Shadow : public Component {
    ENGINE_COMPONENT(Shadow)
public:
    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { VisibleChanges::Set(m_effectColor, c); }
    Vector2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 d) { VisibleChanges::Set(m_effectDistance, d); }
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { VisibleChanges::Set(m_useGraphicAlpha, on); }

    // The offsets of the copies drawn under the graphic.
    virtual int CopyCount() const { return 1; }
    virtual Vector2 CopyOffset(int i) const { return m_effectDistance; }
    // The colour of the copies for a graphic drawn in `graphicColor`.
    Color CopyColor(Color graphicColor) const;

    // "effectColor", "effectDistance", "useGraphicAlpha".
    void Serialize(PropertyVisitor& v) override;

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vector2 m_effectDistance{1, -1};
    bool m_useGraphicAlpha = true;
};

}  // namespace engine
