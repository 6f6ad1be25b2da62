#pragma once
// Every canvas takes pointer hits; a disabled GraphicRaycaster on a canvas's
// object turns them off for that canvas (its graphics still draw).

#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {
    ENGINE_COMPONENT(GraphicRaycaster)
};

}  // namespace engine
