/*
 * Dresses the dragon baby's spine in its colour and, when the ball is popped, sends a copy of that
 * spine to the goal icon. The collected amount rises at once, while the goal check waits until the
 * copy lands. Only the copy flies, so the ball can be recycled before the flight is set up.
 */
#include "game/balls/special/DragonBabyBall.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallAttempt.h"
#include "game/board/BoardState.h"
#include "game/board/GameUIPanelLink.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"

namespace game {

// The default covers Red and unexpected values, so a skin name is returned for every input.
const char* DragonBabyBall::SkinOf(BallColorType colour) {
    switch (colour) {
        case BallColorType::Yellow: return "yel";
        case BallColorType::Green: return "gre";
        case BallColorType::Blue: return "blu";
        case BallColorType::Purple: return "pur";
        default: return "red";
    }
}

void DragonBabyBall::Init(int colour) {
    if (!DragonBabySprite) {
        if (engine::Transform* t = transform()->Find("Ball_Sprite"))
            DragonBabySprite = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    if (!skeleton) {
        if (engine::Transform* t = transform()->Find("Spine"))
            skeleton = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
    }
    BaseBall::Init();
    ballColorType = IsDefinedColour(colour) ? static_cast<BallColorType>(colour) : BallColorType::Red;
    ballType = BallType::DragonBaby;
    // Skin and animation are set at each Init, because a reused ball may come back in another
    // colour; the components above are looked up only while missing.
    if (skeleton) {
        skeleton->skeleton().SetSkin(SkinOf(ballColorType));
        skeleton->state().SetAnimation(0, "idle", true);
    }
}

void DragonBabyBall::EliminateBall(BaseBall*) {
    // Keeps a ball that is already eliminated from being counted twice.
    if (isEliminate) return;
    SetBallEliminate(false, true);
    Recycle();
    FlyToTarget();
}

void DragonBabyBall::FlyToTarget() {
    BoardState* board = Board();
    if (board) board->AddCollectAmount(1);
    GameUIPanelLink* panel = GameUIPanelLink::Find();
    engine::RectTransform* icon = panel ? panel->GetImgTargetCollectionIcon() : nullptr;
    engine::Transform* spine = transform()->Find("Spine");
    // Nothing can fly without an icon or a spine, so the check that normally follows the landing
    // is made here.
    if (!icon || !spine) {
        if (board) board->CheckGoalReached();
        return;
    }
    engine::GameObject* go = engine::Instantiate(spine->gameObject(), nullptr, false);
    go->SetName("DragonBabyFly");
    // The copy must show whatever the active state of the spine it was made from.
    go->SetActive(true);
    if (auto* copy = go->GetComponent<engine::SkeletonAnimation>()) {
        copy->skeleton().SetSkin(SkinOf(ballColorType));
        copy->state().SetAnimation(0, "fly2", true);
    }
    if (engine::GameObject* fx = engine::Resources::Instantiate(kCollectEffect, go->transform())) {
        fx->transform()->SetLocalPosition({0, 0, 0});
        // The effect has children named after colours; the one for this ball is switched on.
        if (engine::Transform* child = fx->transform()->Find(BallColorName(ballColorType)))
            child->gameObject()->SetActive(true);
    }
    // Done after the effect is attached, so the effect's objects move to the UI layer as well.
    TransformUIHelper::SetLayerRecursively(go, engine::Layers::UI);
    const engine::Vector3 from = transform()->position();
    go->transform()->SetParent(icon, false);
    go->transform()->SetLocalScale({100, 100, 1});
    // Turns the ball's place, as the fight camera sees it, into a point local to the icon. The
    // flight then starts over the ball and ends at local zero, the icon's own origin.
    const engine::Vector2 local = CameraUtils::WorldToRectLocalPoint(false, icon, UILayers::ui_camera.get(),
                                                                     UILayers::GameFightCamera.get(), from);
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    // The landing belongs to this attempt: after a restart it checks nothing on the new board.
    const BallAttempt attempt = BallAttempt::Current();
    engine::Ref<engine::GameObject> fly(go);
    // Waits 0.2 s, grows from 100 to 120 in 0.2 s, shrinks to 80 in 0.2 s and flies for 0.5 s, so
    // the landing comes 1.1 s after the start.
    engine::Tweens::NewSequence()
        .SetLink(go)
        .AppendInterval(0.2f)
        .Append(engine::DOScale(go->transform(), 120.0f, 0.2f))
        .Append(engine::DOScale(go->transform(), 80.0f, 0.2f))
        .Append(engine::DOLocalMove(go->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::Linear))
        .AppendCallback([fly, attempt] {
            // The copy is removed before the attempt is tested, so a flight from an earlier
            // attempt is still cleared away.
            if (fly) engine::Destroy(fly.get(), 0.1f);
            if (!attempt.IsCurrent()) return;
            if (BoardState* b = BoardState::Current()) b->CheckGoalReached();
        });
}

}  // namespace game
