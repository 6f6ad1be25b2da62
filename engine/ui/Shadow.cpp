/*
 * Works out the colour of the shadow copies and serializes the shadow's settings.
 */
#include "engine/ui/Shadow.h"

namespace engine {

Color Shadow::CopyColor(Color graphicColor) const {
    Color c = m_effectColor;
    // Alphas multiply: 0.5 and 0.5 give 0.25.
    if (m_useGraphicAlpha) c.a *= graphicColor.a;
    return c;
}

void Shadow::Serialize(PropertyVisitor& v) {
    v.Field("effectColor", m_effectColor);
    v.Field("effectDistance", m_effectDistance);
    v.Field("useGraphicAlpha", m_useGraphicAlpha);
}

}  // namespace engine
