#pragma once
// A graphic that draws nothing but takes hits: full-screen click catchers, and
// areas that must stop the pointer from reaching what lies below.

#include "engine/ui/Graphic.h"

namespace engine {

class RaycastCatcher : public Graphic {
    ENGINE_COMPONENT(RaycastCatcher)
public:
    bool DrawsSomething() const override { return false; }
};

}  // namespace engine
