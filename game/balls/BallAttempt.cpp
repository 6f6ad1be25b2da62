/*
 * Ties delayed work to the level loaded when it began, by comparing a weak pointer with the board
 * controller's present level.
 */
#include "game/balls/BallAttempt.h"

#include "game/board/GameLayer.h"
#include "game/board/LevelDataPair.h"

namespace game {

BallAttempt BallAttempt::Current() {
    BallAttempt attempt;
    if (GameLayer* layer = GameLayer::Instance.get()) attempt.m_level = layer->level;
    return attempt;
}

bool BallAttempt::IsCurrent() const {
    GameLayer* layer = GameLayer::Instance.get();
    // A released level or an empty attempt locks to null and so never counts as current.
    const std::shared_ptr<LevelDataPair> level = m_level.lock();
    return layer && level && level == layer->level;
}

bool BallAttempt::IsInPlay() const {
    // IsCurrent comes first, as it also proves the controller exists.
    return IsCurrent() && GameLayer::Instance.get()->GetGameState() == GameState::Play;
}

}  // namespace game
