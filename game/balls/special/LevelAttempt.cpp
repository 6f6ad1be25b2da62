/*
 * Remembers the loaded level's data object so that a delayed step can tell whether that same
 * object is still loaded.
 */
#include "game/balls/special/LevelAttempt.h"

#include "game/board/GameLayer.h"
#include "game/board/LevelDataPair.h"

namespace game {

LevelAttempt LevelAttempt::Now() {
    LevelAttempt a;
    if (GameLayer* layer = GameLayer::Instance.get()) {
        a.withLayer = true;
        a.level = layer->level;
    }
    return a;
}

bool LevelAttempt::Still() const {
    GameLayer* layer = GameLayer::Instance.get();
    if (!withLayer) return layer == nullptr;
    // Compares objects, not level numbers, so the same level loaded again counts as new. The weak
    // pointer does not keep the old data alive.
    const std::shared_ptr<LevelDataPair> now = level.lock();
    return layer && now && now == layer->level;
}

}  // namespace game
