#pragma once
// A candle: after the fall check of each shot it burns the nearest balls below
// it (up to nine rows down). It falls like any ball but is not a ball to clear.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class CandleBall : public BaseBall {
    ENGINE_COMPONENT(CandleBall)
public:
    CandleBall() = default;
    CandleBall(const CandleBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // Plays "skill" and, `delay` seconds later, burns the balls of the first row
    // below that has any under the candle, caused by `source`. Holds the turn
    // until then. Without a "skill" animation it burns at once.
    void CandleSkill(BaseBall* source, float delay);
    // The balls the candle at (row, column) would burn now.
    static std::vector<BaseBall*> BallsBelow(const BoardState& board, int row, int column);

    static constexpr int kRowsBelow = 9;
    static constexpr float kBurnDelay = 0.7f;

    engine::Ref<engine::Transform> spine;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
};

}  // namespace game
