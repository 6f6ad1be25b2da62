#pragma once
// Clips the objects below to this object's rect: they are drawn only inside it
// and take no hits outside it. The graphic on the mask's own object shows
// unless showMaskGraphic is off (it still takes hits then).

#include "engine/core/Component.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class Mask : public Component {
    ENGINE_COMPONENT(Mask)
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { VisibleChanges::Set(m_showMaskGraphic, on); }
    void Serialize(PropertyVisitor& v) override { v.Field("showMaskGraphic", m_showMaskGraphic); }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
