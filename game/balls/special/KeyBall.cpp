/*
 * Spends the shot that reached the key, hands the key to EliminateRun, then sends a picture of the
 * key to each matching lock. UnlockLocksForAllBalls picks the locks and FlyToLock handles one of
 * them, with its own raise of the animation counter. That raise is paired with one lowering in the
 * delayed call that takes the cover off, so every path through FlyToLock has to end in that call.
 * The delayed steps hold their ball and nodes through holders and Refs, since either may be gone
 * by then.
 */
#include "game/balls/special/KeyBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

std::string KeyBall::KeySpritePath(int type) { return "Sprites/Atlas/Ball/Key_" + std::to_string(type); }

void KeyBall::Init() {
    ballType = BallType::Key;
    Type = info.specialParam;
    if (Type < 1 || Type > 5)
        engine::Log::Warning(engine::Format(
            "Tile row {0}, column {1}: key number {2} is outside 1..5; it opens nothing", info.row, info.column, Type));
    if (engine::SpriteRenderer* picture = BallPicture()) {
        picture->gameObject()->SetActive(true);
        // A number outside 1..5 keeps the picture the node already has, because no sprite path is
        // built for it.
        if (Type >= 1 && Type <= 5) picture->SetSpritePath(KeySpritePath(Type));
    }
    BaseBall::Init();
}

void KeyBall::EliminateBall(BaseBall* hitter) {
    SpecialBallSteps::ConsumeHitter(hitter);
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
    UnlockLocksForAllBalls();
}

void KeyBall::UnlockLocksForAllBalls() {
    if (Type < 1 || Type > 5) return;
    BoardState* board = Board();
    if (!board) return;
    // Lock covers follow the key numbers in one block: key 1 opens cover value 15 and key 5 cover
    // value 19. The range check above keeps the cast inside that block.
    const auto lock = static_cast<BallCoverType>(Type + 14);
    // The list is complete before the first flight starts, so nothing FlyToLock does can disturb
    // the walk over the tiles.
    std::vector<BaseBall*> locked;
    for (const auto& row : board->allBallTiles)
        for (const auto& slot : row)
            if (BaseBall* b = slot.get(); b && b->ballCoverType == lock && !b->IsFall) locked.push_back(b);
    for (BaseBall* b : locked) FlyToLock(b);
}

void KeyBall::FlyToLock(BaseBall* locked) {
    const std::string lockPath = "Cover(Clone)/Lock" + std::to_string(Type);
    engine::Transform* lockNode = locked->transform()->Find(lockPath);
    engine::Transform* skeletonNode = lockNode ? lockNode->Find("New SkeletonAnimation") : nullptr;
    engine::Ref<engine::SkeletonAnimation> skeleton(
        skeletonNode ? skeletonNode->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr);
    // A lock without a skeleton is still opened; the key then flies to the middle of the ball
    // instead of to the bone.
    engine::Vector3 target = locked->transform()->position();
    if (skeleton) target = skeleton->GetBoneWorldPosition("temp");
    BoardControllerLink& controller = BallLinks::Board();
    // Raised before the code splits on whether there is a picture to fly, so both ways owe exactly
    // one SubAnmCount, which the delayed call in `open` pays.
    controller.AddAnmCount();
    const HeldBall lockHolder(locked);

    engine::Transform* picture = transform()->Find(ballImageChild);
    engine::GameObject* copy = nullptr;
    if (picture) {
        engine::Transform* parent = transform()->parent();
        // The copy hangs beside the key, not under it, so it does not move or hide with the key's
        // own node. Its position is therefore set from the key afterwards.
        copy = engine::Instantiate(picture->gameObject(), parent, false);
        copy->SetName("KeyFlight");
        copy->SetActive(true);
        copy->transform()->SetPosition(transform()->position());
        if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) r->SetSortingLayerName("Cover");
        if (engine::Transform* inner = copy->transform()->Find("Sprite")) inner->gameObject()->SetActive(false);
    }
    auto open = [lockHolder, skeleton] {
        if (skeleton) skeleton->state().SetAnimation(0, "skill", false);
        // The tween of the lock's picture serves as the 2 s timer.
        BallLinks::Board().DelayCall(kOpenSeconds, [lockHolder] {
            // A lock ball that has gone or been eliminated in the meantime is left alone, but the
            // counter below is lowered all the same; otherwise the turn would stay held.
            if (BaseBall* b = lockHolder.Live(); b && !b->isEliminate) {
                b->SetBallCover(BallCoverType::None);
                b->UnlockRoundBall();
            }
            BallLinks::Board().SubAnmCount();
        });
    };
    // Without a picture the lock opens 2 s from now; with one it takes 1 s of flight plus those 2
    // s, so 3 s.
    if (!copy) {
        open();
        return;
    }
    engine::Ref<engine::GameObject> flight(copy);
    engine::DOScale(copy->transform(), 0.8f, 1.5f);
    engine::DOMove(copy->transform(), target, kFlightSeconds).OnComplete([flight, open] {
        if (flight) engine::Destroy(flight.get());
        open();
    });
}

}  // namespace game
