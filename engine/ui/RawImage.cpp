#include "engine/ui/RawImage.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIUtility.h"

namespace engine {

void RawImage::SetNativeSize() {
    WarnOnce("rawnative:" + ObjectPath(gameObject()),
             Format("RawImage {0}: the texture size is not known here", ObjectPath(gameObject())));
}

void RawImage::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    v.Field("texture", m_texture);
    v.Field("uvRect", m_uvRect);
}

}  // namespace engine
