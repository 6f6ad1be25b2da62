/*
 * Turns a gem that is popped or dropped into one collected point and a picture flying to the goal
 * icon. EliminateBall and Fall both end in FlyToTarget, where m_collected lets just the first call
 * through. The amount is added at once, while the goal is checked when the picture lands. The
 * flight runs on its own UI object, so it doesn't depend on the ball, which may be back in its
 * pool by then.
 */
#include "game/balls/GemBall.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/balls/BallAttempt.h"
#include "game/board/BoardState.h"
#include "game/board/GameUIPanelLink.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"

namespace game {

std::string GemBall::GemSpritePath(BallColorType colour) {
    return "Sprites/Atlas/Ball/Ball_" + BallTypeName(BallType::Gem) + "_" + BallColorName(colour);
}

std::string GemBall::FlySpritePath(BallColorType colour) {
    return "Sprites/Atlas/Ball/Gem/Ball_" + BallTypeName(BallType::Gem) + "_" + BallColorName(colour);
}

void GemBall::Init(int colour) {
    ballType = BallType::Gem;
    BaseBall::Init();
    // A reused ball still has the flag from its last collection; without this reset it would never
    // count again.
    m_collected = false;
    ballColorType = IsDefinedColour(colour) ? static_cast<BallColorType>(colour) : BallColorType::Red;
    // Looked up once and kept, so a later Init of the same ball just changes the picture.
    if (!gemSpriteRenderer) gemSpriteRenderer = BallPicture();
    if (gemSpriteRenderer) gemSpriteRenderer->SetSpritePath(GemSpritePath(ballColorType));
}

void GemBall::EliminateBall(BaseBall* hitter) {
    if (isEliminate) return;
    SetBallEliminate(false, true);
    // FlyToTarget runs after this and still reads the ball's position and colour, so Recycle has
    // to leave both in place.
    Recycle();
    engine::Log::Info("消灭了宝石球:" + gameObject()->name());
    FlyToTarget();
}

void GemBall::Fall(bool keepInPlace) {
    // Tested before BaseBall::Fall; a gem that is already eliminated or inactive doesn't start a
    // flight from here.
    if (gameObject()->activeInHierarchy() && !isEliminate) FlyToTarget();
    BaseBall::Fall(keepInPlace);
}

void GemBall::FlyToTarget() {
    // A gem goes once, whether popped, dropped or both in one turn.
    if (m_collected) return;
    m_collected = true;
    BoardState* board = Board();
    if (board) board->AddCollectAmount(1);

    GameUIPanelLink* panel = GameUIPanelLink::Find();
    engine::RectTransform* icon = panel ? panel->GetImgTargetCollectionIcon() : nullptr;
    if (!icon) {
        // With no icon to fly to there is no landing, so the goal is checked right away.
        if (board) board->CheckGoalReached();
        return;
    }
    engine::GameObject* go = engine::GameObject::CreateUI("GemFly");
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(FlySpritePath(ballColorType));
    image->SetNativeSize();
    if (engine::GameObject* fx = engine::Resources::Instantiate(kCollectEffect, go->transform())) {
        fx->transform()->SetLocalScale({1, 1, 1});
        fx->transform()->SetLocalPosition({0, 0, 0});
        // The effect has children named after colours; the one matching this gem is switched on.
        if (engine::Transform* child = fx->transform()->Find(BallColorName(ballColorType)))
            child->gameObject()->SetActive(true);
        TransformUIHelper::SetLayerRecursively(fx, engine::Layers::UI);
    }
    // As a child of the icon, the picture reaches it at local position 0, 0, 0, which is where the
    // last move ends.
    go->transform()->SetParent(icon, false);
    go->transform()->SetLocalScale({1.3f, 1.3f, 1});
    const engine::Vector2 local = CameraUtils::WorldToRectLocalPoint(
        false, icon, UILayers::ui_camera.get(), UILayers::GameFightCamera.get(), transform()->position());
    go->transform()->SetLocalPosition({local.x, local.y, 0});

    // The landing belongs to this attempt: after a restart it checks nothing on the new board.
    const BallAttempt attempt = BallAttempt::Current();
    engine::Ref<engine::GameObject> fly(go);
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(go);
    // The steps add up to 0.2 + 0.2 + 0.2 + 0.5 = 1.1 seconds before the goal is checked.
    seq.AppendInterval(0.2f)
        .Append(engine::DOScale(go->transform(), 2.0f, 0.2f))
        .Append(engine::DOScale(go->transform(), 1.0f, 0.2f))
        .Append(engine::DOLocalMove(go->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::Linear))
        .AppendCallback([fly, attempt] {
            if (!fly) return;
            fly->SetActive(false);
            engine::Destroy(fly.get(), 0.5f);
            if (!attempt.IsCurrent()) return;
            if (BoardState* b = BoardState::Current()) b->CheckGoalReached();
        });
}

}  // namespace game
