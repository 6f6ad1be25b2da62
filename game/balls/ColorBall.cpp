#include "game/balls/ColorBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/trail/TrailRenderer.h"
#include "game/balls/BallLinks.h"
#include "game/board/BoardState.h"

namespace game {

void ColorBall::Init(BallColorType colour, bool closeCollider) {
    ballType = BallType::BaseColor;
    BaseBall::Init();
    SetSkill(SkillType::None);
    UpdateColor(colour);
    if (const BoardState* board = Board()) {
        leftMargin = board->widthLeftMargin;
        rightMargin = board->widthRightMargin;
    }
    EnableBallTrailRenderer(false);
    isPlayerSendBall = false;
    targetBall.reset();
    targetPoint = {0, 0};
    targetTopLine.reset();
    move = false;
    sendDirection = {0, 0, 0};
    if (closeCollider) CloseCircleCollider();
}

void ColorBall::EnableBallTrailRenderer(bool on) {
    if (!m_TrailRenderer) m_TrailRenderer = GetComponent<engine::TrailRenderer>();
    if (m_TrailRenderer) m_TrailRenderer->SetEnabled(on);
}

void ColorBall::EliminateBall(BaseBall* hitter) {
    if (hitter) hitter->lastEliminateType = BallType::BaseColor;
    if (isEliminate) return;
    if (skillType != SkillType::None) {
        SetBallEliminate(false, true);
        Recycle();
        return;
    }
    const engine::Vector3 p = transform()->position();
    BallLinks::Effects().ShowColorBallEliminateEffect(p.x, p.y, ballColorType);
}

}  // namespace game
