#include "game/framework/ui/UIMaterialHelper.h"

namespace game {

std::vector<engine::GameObject*> UIMaterialHelper::GetChildObjects(engine::Transform* t) {
    std::vector<engine::GameObject*> out;
    out.reserve(static_cast<size_t>(t->childCount()));
    for (engine::Transform* child : t->children()) out.push_back(child->gameObject());
    return out;
}

}  // namespace game
