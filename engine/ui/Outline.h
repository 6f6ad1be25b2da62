#pragma once
// An outline around the graphic on the same object: four shadow copies, one
// toward each corner of the effect distance.

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
    ENGINE_COMPONENT(Outline)
public:
    int CopyCount() const override { return 4; }
    Vector2 CopyOffset(int i) const override {
        Vector2 d = effectDistance();
        float x = d.x, y = d.y;
        switch (i) {
            case 0: return {x, y};
            case 1: return {x, -y};
            case 2: return {-x, y};
            default: return {-x, -y};
        }
    }
};

}  // namespace engine
