#include "engine/ui/Shadow.h"

namespace engine {

Color Shadow::CopyColor(Color graphicColor) const {
    Color c = effectColor;
    if (useGraphicAlpha) c.a *= graphicColor.a;
    return c;
}

void Shadow::Serialize(PropertyVisitor& v) {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
    v.Field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
