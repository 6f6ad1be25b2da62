/*
 * Fetches optional arguments by position, giving null for a missing list or an index outside it,
 * and logs list-config parse errors.
 */
#include "game/framework/TransformUIHelper.h"

namespace game {

const std::any* TransformUIHelper::ArgAt(const std::vector<std::any>* args, int index) {
    if (!args || index < 0 || static_cast<size_t>(index) >= args->size()) return nullptr;
    // Points into the caller's vector, so it is valid only while that vector is unchanged.
    return &(*args)[static_cast<size_t>(index)];
}

void TransformUIHelper::LogParseListConfigError(const std::string& message) {
    engine::Log::Error("Init List Config From String Error：" + message);
}

}  // namespace game
