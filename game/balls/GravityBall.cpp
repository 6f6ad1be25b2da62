/*
 * Turns the board around one ball and, at the end, flies that ball to the goal icon. Init
 * schedules AttachRotateNode, which centres the layer's rotate node on the ball and starts the
 * spin; Update then applies and brakes rotateSpeed, and OnHitRotation replaces it.
 * PlayCollectAnimation takes the rotation over with a tween and leads to FlyToGoal, which recycles
 * the ball and checks the goal on landing. Delayed steps compare recycleCount, and the later ones
 * the attempt too, so that a reused ball or a restarted level isn't touched.
 */
#include "game/balls/GravityBall.h"

#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/balls/BallAttempt.h"
#include "game/balls/BallLinks.h"
#include "game/balls/ColorBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameUIPanelLink.h"
#include "game/framework/DebugLog.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kAttachDelay = 0.016666668f;

}  // namespace

// Takes away the part of the unit flight direction that points along the line to the ball; the
// length of the rest, 0 to 1, scales kMaxHitSpin. Example: a shot straight below the ball flying
// along (0.6, 0.8) has v = (0, 1), leaving (0.6, 0) across, so the spin is 90 x 0.6 = 54. The same
// sideways motion from above gives -54.
float GravityBall::HitSpin(Vector3 gravityPosition, Vector3 shotPosition, Vector3 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const float dx = length > 0.00001f ? direction.x / length : 0, dy = length > 0.00001f ? direction.y / length : 0;
    const float vx = gravityPosition.x - shotPosition.x, vy = gravityPosition.y - shotPosition.y;
    const float vv = vx * vx + vy * vy;
    float px = 0, py = 0;
    // With both centres at the same point there is no line to project on; skipping this avoids a
    // division by zero, and the whole direction counts as across.
    if (vv >= std::numeric_limits<float>::epsilon()) {
        const float k = (dx * vx + dy * vy) / vv;
        px = vx * k;
        py = vy * k;
    }
    const float ax = dx - px, ay = dy - py;
    float spin = kMaxHitSpin * std::sqrt(ax * ax + ay * ay);
    // The length has no sign, so the turning sense comes from two flips: one for a shot above the
    // ball, one for motion to the left. Both together cancel out.
    if (vy < 0) spin = -spin;
    if (ax < 0) spin = -spin;
    return spin;
}

// Example: speed -150, brake 10 and dt 0.1 give a step of 0.1 x (60 + 10) = 7, so the result is
// -143. The clamp makes a slow spin end at exactly 0, which Update and IsSpinning compare against.
float GravityBall::BrakeSpin(float speed, float brake, float dt) {
    const float step = dt * (0.4f * std::fabs(speed) + brake);
    if (speed > 0) return std::max(0.0f, speed - step);
    if (speed < 0) return std::min(0.0f, speed + step);
    return 0;
}

void GravityBall::Init() {
    ballType = BallType::Gravity;
    BaseBall::Init();
    rotateSpeed = 0;
    transform()->SetLocalScale({1, 1, 1});
    // Only a ball built into a tile covers the ring around it and becomes the pivot.
    BoardState* board = Board();
    if (!board || info.row < 0 || info.column < 0) return;
    expandGrids = board->GetNeighbourCoords(info.row, info.column, 1);
    engine::Ref<GravityBall> self(this);
    const uint32_t uses = recycleCount;
    BallLinks::Board().DelayCall(kAttachDelay, [self, uses] {
        // The ball may be destroyed or reused during the delay; then this call must not make it
        // the pivot.
        if (self && self->recycleCount == uses) self->AttachRotateNode();
    });
}

void GravityBall::AttachRotateNode() {
    GameLayer* layer = GameLayer::Instance.get();
    if (!layer || !layer->rotateNode || !layer->tileNode) return;
    layer->gravityBall = this;
    engine::Transform* rotate = layer->rotateNode.get();
    // The rotate node moves to the ball first, as its new local position gives the tile node's
    // offset: a node at (2, 3) puts the tiles at (-2, -3). The z of the tile node is kept.
    rotate->SetPosition(transform()->position());
    const Vector3 at = rotate->localPosition();
    layer->tileNode->SetLocalPosition({-at.x, -at.y, layer->tileNode->localPosition().z});
    rotateSpeed = kStartSpin;
}

void GravityBall::Update() {
    if (rotateSpeed == 0 || isEliminate) return;
    GameLayer* layer = GameLayer::Instance.get();
    if (!layer || !layer->rotateNode) return;
    const float dt = engine::Time::deltaTime();
    // Keeps the angle within one turn so that it doesn't grow without end. fmod keeps the sign, so
    // -30 stays -30 and becomes 330 by the next line.
    float z = std::fmod(layer->rotateNode->localRotationZ(), 360.0f);
    if (z < 0) z += 360.0f;
    layer->rotateNode->SetLocalRotationZ(z + dt * rotateSpeed);
    rotateSpeed = BrakeSpin(rotateSpeed, rotateBrake, dt);
}

void GravityBall::OnHitRotation(ColorBall* shot) {
    if (!shot) return;
    // The new spin replaces the old one instead of adding to it, so the result stays within 90
    // degrees per second either way.
    rotateSpeed = HitSpin(transform()->position(), shot->transform()->position(), shot->sendDirection);
}

// A hit is just logged: the override doesn't call SetBallEliminate or Recycle, so ordinary
// elimination leaves the pivot standing.
void GravityBall::EliminateBall(BaseBall*) { DebugLog::Log("打到了:" + BallTypeName(ballType)); }

void GravityBall::Recycle() {
    DebugLog::Log("Gravity Ball Recycle");
    // Cleared only if the layer still points to this ball; another one may have attached itself
    // since.
    if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->gravityBall.get() == this)
        layer->gravityBall.reset();
    rotateSpeed = 0;
    // PlayCollectAnimation grows the ball to twice its size, which must not carry over to its next
    // use.
    transform()->SetLocalScale({1, 1, 1});
    BaseBall::Recycle();
}

void GravityBall::PlayCollectAnimation() {
    GameLayer* layer = GameLayer::Instance.get();
    // At 0 Update returns early, so it doesn't write the node's angle while the tween below turns
    // it.
    rotateSpeed = 0;
    // Everything below belongs to this attempt: a restart meanwhile ends it (no flight, no win).
    const BallAttempt attempt = BallAttempt::Current();
    if (layer && layer->rotateNode)
        engine::DOLocalRotate(layer->rotateNode.get(), {0, 0, -720}, 2.0f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::OutCubic);
    engine::DOScale(transform(), 2.0f, 2.0f).SetEase(engine::Ease::OutCubic).SetLink(this);
    // Raises the board's animation count for the wait; the second callback lowers it again.
    if (BallLinks::HasBoard()) BallLinks::Board().AddAnmCount();

    engine::Ref<GravityBall> self(this);
    const uint32_t uses = recycleCount;
    engine::Sequence seq = engine::Tweens::NewSequence();
    if (layer) seq.SetLink(layer);
    seq.AppendInterval(1.4f);
    seq.AppendCallback([self, uses] {
        if (!self || self->recycleCount != uses) return;
        if (engine::Transform* node = self->transform()->Find("Ball_Node"))
            if (auto* skeleton = node->gameObject()->GetComponent<engine::SkeletonAnimation>())
                skeleton->state().SetAnimation(0, "skill", false);
    });
    // 1.4 + 0.63 = 2.03 seconds, just after the two 2-second tweens have ended.
    seq.AppendInterval(0.63f);
    seq.AppendCallback([self, uses, attempt] {
        // Lowered before the checks, so that an early return for a reused ball or an ended attempt
        // doesn't leave the count raised.
        if (BallLinks::HasBoard()) BallLinks::Board().SubAnmCount();
        if (!self || self->recycleCount != uses || !attempt.IsInPlay()) return;
        self->FlyToGoal();
    });
    if (layer) layer->sequences.push_back(seq);
}

void GravityBall::FlyToGoal() {
    GameLayer* layer = GameLayer::Instance.get();
    const BallAttempt attempt = BallAttempt::Current();
    // Taken before Recycle below, since the flight still needs its starting point after the ball
    // is given up.
    const Vector3 at = transform()->position();
    BoardState* board = Board();

    if (engine::Transform* parent = transform()->parent()) {
        if (engine::GameObject* fx = engine::Resources::Instantiate(kCollectEffect, parent)) {
            fx->transform()->SetLocalPosition(transform()->localPosition());
            fx->transform()->SetLocalScale({2, 2, 1});
            TransformUIHelper::SetLayerRecursively(fx, engine::Layers::UI);
            // Detached with its world placement kept, so the effect no longer depends on the
            // board's node for its remaining 2 seconds.
            fx->transform()->SetParent(nullptr, true);
            engine::Destroy(fx, 2.0f);
        }
    }
    GameUIPanelLink* panel = GameUIPanelLink::Find();
    engine::RectTransform* icon = panel ? panel->GetImgTargetCollectionIcon() : nullptr;
    Recycle();
    if (!icon) {
        if (board) board->CheckGoalReached();
        return;
    }
    engine::GameObject* go = engine::GameObject::CreateUI("GravityFly");
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(kCollectSprite);
    image->SetNativeSize();
    // The picture starts at the board's present angle, so it matches the ball it stands in for.
    if (layer && layer->rotateNode) go->transform()->SetRotationZ(layer->rotateNode->rotationZ());
    go->transform()->SetParent(icon, false);
    go->transform()->SetLocalScale({2, 2, 1});
    const engine::Vector2 local =
        CameraUtils::WorldToRectLocalPoint(false, icon, UILayers::ui_camera.get(), UILayers::GameFightCamera.get(), at);
    go->transform()->SetLocalPosition({local.x, local.y, 0});

    engine::Ref<engine::GameObject> fly(go);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(go);
    // The steps take 0.2 + 0.4 + 0.2 + 0.5 = 1.3 seconds, and the goal is checked after them.
    seq.AppendInterval(0.2f)
        .Append(engine::DOScale(go->transform(), 1.0f, 0.4f).SetEase(engine::Ease::InBack))
        .AppendInterval(0.2f)
        .Append(engine::DOLocalMove(go->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::InOutSine))
        .AppendCallback([fly, attempt] {
            if (!fly) return;
            fly->SetActive(false);
            engine::Destroy(fly.get(), 0.5f);
            // A flight of an earlier attempt wins nothing in this one.
            if (!attempt.IsInPlay()) return;
            if (BoardState* b = BoardState::Current()) b->CheckGoalReached();
        });
}

}  // namespace game
