#pragma once
// The live-event modules' child helper.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class UIMaterialHelper {
public:
    // The scene objects of the direct children, in child order (empty without
    // children). The transform must not be null.
    static std::vector<engine::GameObject*> GetChildObjects(engine::Transform* t);
};

}  // namespace game
