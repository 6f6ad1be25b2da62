/*
 * Takes one scale per part, so the result always lines up with the input by index; the name set
 * serves only the warning. Parts must not be null.
 */
#include "game/framework/ui/TipParts.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIUtility.h"

namespace game {

std::vector<engine::Vector3> RecordPartScales(const std::vector<engine::GameObject*>& parts, const char* context) {
    std::vector<engine::Vector3> scales;
    scales.reserve(parts.size());
    std::set<std::string> names;
    for (engine::GameObject* part : parts) {
        // insert reports false for a name already seen; the scale is still stored.
        if (!names.insert(part->name()).second)
            engine::Log::Warning(std::string(context) + ": two parts named " + engine::ObjectPath(part) +
                                 "; each keeps its own scale");
        scales.push_back(part->transform()->localScale());
    }
    return scales;
}

}  // namespace game
