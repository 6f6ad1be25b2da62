/*
 * Sets up coloured balls, plays their burst and flies a shot ball to an end point chosen
 * beforehand. Fire stores the path, each FixedUpdate spends that step's distance in short
 * sub-steps, and CheckDistance decides after each one whether the ball has arrived. The move flag
 * ties them together: Fire raises it, Stop lowers it and the sub-step loop ends on it. The
 * direction and end point given to Fire must agree, because the flight does not steer towards the
 * point.
 */
#include "game/balls/ColorBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/trail/TrailRenderer.h"
#include "game/balls/BallLinks.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"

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
    // From here on the traces of an earlier flight are wiped, so a reused ball does not start with
    // an old target or direction.
    EnableBallTrailRenderer(false);
    isPlayerSendBall = false;
    targetBall.reset();
    targetPoint = {0, 0};
    targetTopLine.reset();
    move = false;
    sendDirection = {0, 0, 0};
    m_airBubbles.clear();
    if (closeCollider) CloseCircleCollider();
}

void ColorBall::EnableBallTrailRenderer(bool on) {
    if (!m_TrailRenderer) m_TrailRenderer = GetComponent<engine::TrailRenderer>();
    if (!m_TrailRenderer) return;
    // A new flight starts its own trail, not one joined to where the ball was last.
    if (on && !m_TrailRenderer->enabled()) m_TrailRenderer->Clear();
    m_TrailRenderer->SetEnabled(on);
}

void ColorBall::EliminateBall(BaseBall* hitter) {
    // Marked before the isEliminate test, so the hitter counts as used even if this ball is
    // already going.
    if (hitter) hitter->lastEliminateType = BallType::BaseColor;
    if (isEliminate) return;
    // A skill ball takes itself off and is recycled without the burst; a plain one only plays the
    // burst here and is not recycled by this method.
    if (skillType != SkillType::None) {
        SetBallEliminate(false, true);
        Recycle();
        return;
    }
    const engine::Vector3 p = transform()->position();
    BallLinks::Effects().ShowColorBallEliminateEffect(p.x, p.y, ballColorType);
}

// --- flight ---------------------------------------------------------------------

void ColorBall::Fire(engine::Vector3 direction, engine::Vector2 point, BaseBall* target, engine::GameObject* topLine) {
    sendDirection = direction;
    targetPoint = point;
    targetBall = target;
    targetTopLine = topLine;
    move = true;
    // The flight advances only in FixedUpdate, so a ball whose physics steps were paused would
    // hang in place without this.
    SetFixedUpdatePaused(false);
    isPlayerSendBall = true;
}

void ColorBall::UpdatePosition(const BaseBall* ball) {
    if (ball) transform()->SetPosition(ball->transform()->position());
}

void ColorBall::Stop() {
    move = false;
    EnableBallTrailRenderer(false);
}

void ColorBall::Reverse() {
    sendDirection.x = -sendDirection.x;
    BallLinks::PlaySound(kCollideSound);
}

void ColorBall::EndWithoutLanding() {
    Stop();
    Recycle();
    BallLinks::Board().CheckBallFall();
}

void ColorBall::FixedUpdate() {
    BaseBall::FixedUpdate();
    if (!move) return;
    // The threshold is on the squared length: with no target ball, a point within about 0.00001 of
    // the origin counts as never set.
    if (!targetBall && targetPoint.x * targetPoint.x + targetPoint.y * targetPoint.y < 9.9999994e-11f) {
        engine::Log::Error("没有找到目标");
        EndWithoutLanding();
        return;
    }
    engine::Transform* t = transform();
    if (t->position().y > TopEdge()) {
        EndWithoutLanding();
        return;
    }
    CollectAirBubbles();
    // At speed 25 and a step of 0.02 s the budget is 0.5, spent in about ten sub-steps of 0.05.
    // One jump of 0.5 could skip across the edge of the 0.3 arrival circle.
    float budget = engine::Time::deltaTime() * speed;
    engine::Vector3 p = t->position();
    while (budget > 0 && move) {
        const float step = std::min(budget, kSubStep);
        p.x += step * sendDirection.x;
        p.y += step * sendDirection.y;
        // Off the wall line only while moving out, and the part past it folded
        // back, so the flight keeps to the traced path however many bounces it has.
        if (p.x <= leftMargin && sendDirection.x < 0) {
            // With the wall at -3, an x of -3.02 becomes -2.98.
            p.x = 2 * leftMargin - p.x;
            Reverse();
        } else if (p.x >= rightMargin && sendDirection.x > 0) {
            p.x = 2 * rightMargin - p.x;
            Reverse();
        }
        // Written before CheckDistance, which reads the transform. On arrival Snap moves the ball
        // and clears move, so the loop ends before the outdated p could be written back.
        t->SetPosition(p);
        CheckDistance();
        budget -= step;
    }
}

float ColorBall::TopEdge() const {
    const float screenTop = GameScreenLayout::GetTopLeftWorld(0).y;
    if (!targetBall && !targetTopLine) return screenTop;
    // A shot with a target flies on to it, even above the screen on a tall board;
    // it is lost only once it is past it (it only ever climbs).
    return std::max(screenTop, targetPoint.y + kArrivalDistance);
}

// Stopping here means InFlight is already false when CheckDistance hands the ball to the board.
void ColorBall::Snap() {
    transform()->SetPosition({targetPoint.x, targetPoint.y, 0});
    Stop();
}

void ColorBall::CheckDistance() {
    const engine::Vector3 p = transform()->position();
    const float dx = p.x - targetPoint.x;
    const float dy = p.y - targetPoint.y;
    const bool arrived = std::sqrt(dx * dx + dy * dy) < kArrivalDistance;
    // The top line takes precedence when both targets are set, and its landing skips the bubble
    // test.
    if (arrived && targetTopLine) {
        Snap();
        BallLinks::Board().BallCollisionTopLine(this);
        return;
    }
    if (arrived && targetBall) {
        Snap();
        BallLinks::Board().FireUpdateBallPosition(this, targetBall->row, targetBall->column);
    }
    // Read again because a landing has moved the ball since p was taken.
    const engine::Vector3 here = transform()->position();
    for (const auto& ref : m_airBubbles) {
        BaseBall* bubble = ref.get();
        // The list dates from the start of the physics step, so a bubble may since have been
        // popped or reused as another kind.
        if (!bubble || bubble->isEliminate || bubble->ballType != BallType::AirBubble ||
            !bubble->gameObject()->activeInHierarchy())
            continue;
        const engine::Vector3 b = bubble->transform()->position();
        const float bx = here.x - b.x;
        const float by = here.y - b.y;
        // Both sides are squared, so the reach is about 0.55 units, not 0.3.
        if (bx * bx + by * by < kAirBubbleSqrDistance) bubble->EliminateEffect(nullptr);
    }
}

void ColorBall::CollectAirBubbles() {
    // Emptied first, so the early returns below leave no bubbles from the previous step.
    m_airBubbles.clear();
    const BoardState* board = Board();
    if (!board) return;
    // Most boards hold none: the slots are read first, the screen only when one is there.
    bool any = false;
    for (const auto& row : board->allBallTiles) {
        for (const auto& slot : row) {
            const BaseBall* ball = slot.get();
            if (ball && ball->ballType == BallType::AirBubble) {
                any = true;
                break;
            }
        }
        if (any) break;
    }
    if (!any) return;
    for (BaseBall* ball : board->GetBallsOnScreen(0))
        if (ball->ballType == BallType::AirBubble) m_airBubbles.emplace_back(ball);
}

}  // namespace game
