/*
 * Runs the slime's turn-end push and keeps the board's animation counter in step with it.
 * CreatBall finds a gap in the row, makes the new ball hidden, shifts the balls in between and
 * raises the counter once for the splash and once for each shifted ball. FinishSplash shows the
 * new ball and lowers the splash's count; the skeleton's event, a splash that cannot play and
 * Recycle all lead to it, and a pending flag lets just the first one through. Init comes first, as
 * it finds the skeletons and sets the direction.
 */
#include "game/balls/special/SlimeBall.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"

namespace game {

namespace {

constexpr const char* kBoom = "boom";

engine::SkeletonAnimation* SkeletonAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

// Sets the x scale instead of multiplying it, so running Init again on a pooled ball cannot flip
// the picture back.
void SetFacing(engine::SkeletonAnimation* s, float x) {
    if (!s) return;
    engine::Vector3 scale = s->transform()->localScale();
    scale.x = x;
    s->transform()->SetLocalScale(scale);
}

// The splash can time its "boom": a skeleton with a "skill" animation that fires
// it. What is lacking is logged once (per skeleton data).
bool SplashCanBoom(engine::SkeletonAnimation* s) {
    if (!s) {
        static bool logged = false;
        if (!logged)
            engine::Log::Warning("SlimeBall: no splash skeleton at Ball_Sprite/Spine2; the new ball shows at once");
        logged = true;
        return false;
    }
    s->Initialize();  // a splash never shown yet has not loaded its data
    const auto& data = s->skeletonInstance().data();
    if (!data || data->isMissing()) return false;  // the loader has said so
    const engine::AnimationData* skill = data->FindAnimation("skill");
    if (!skill) {
        data->ReportMissing("animation", "skill");
        return false;
    }
    // Without this event the animation would play but not call FinishSplash, leaving the counter
    // raised until the slime is recycled.
    for (const auto& e : skill->events)
        if (e.stringValue == kBoom) return true;
    data->ReportMissing("event", "boom");
    return false;
}

}  // namespace

void SlimeBall::Init() {
    Type = info.specialParam;
    ballType = BallType::Slime;
    m_splashPending = false;
    NewCreatBall = {};
    BaseBall::Init();
    skeleton1 = SkeletonAt(transform(), kSlimePath);
    skeleton2 = SkeletonAt(transform(), kSplashPath);
    if (skeleton1) skeleton1->gameObject()->SetActive(true);
    if (skeleton2) skeleton2->gameObject()->SetActive(false);
    const float facing = FacesRight() ? 1.0f : -1.0f;
    SetFacing(skeleton1.get(), facing);
    SetFacing(skeleton2.get(), facing);
    if (skeleton1) skeleton1->state().SetAnimation(0, "idle", true);
    AttachSplashHandler();
}

void SlimeBall::AttachSplashHandler() {
    // Init runs again when the ball is reused; the flag keeps it from adding a second listener to
    // the same skeleton.
    if (isEventHandlerAdded || !skeleton2) return;
    skeleton2->Initialize();  // the tracks the handler listens on
    engine::Ref<SlimeBall> self(this);
    m_handlerId = skeleton2->state().AddEventListener([self](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (self && e.stringValue == kBoom) self->FinishSplash();
    });
    isEventHandlerAdded = true;
}

void SlimeBall::DetachSplashHandler() {
    if (!isEventHandlerAdded) return;
    if (skeleton2) skeleton2->state().RemoveListener(m_handlerId);
    isEventHandlerAdded = false;
    m_handlerId = 0;
}

void SlimeBall::CreatBall() {
    BoardState* board = Board();
    // A row below 0 means the slime holds no tile, and a splash still pending keeps its ball in
    // NewCreatBall, which a second step would overwrite.
    if (!board || row < 0 || m_splashPending) return;
    NewCreatBall = {};
    const int width = board->IsLongRow(row) ? board->evenWidth : board->oddWidth;
    const int step = FacesRight() ? 1 : -1;
    std::vector<BaseBall*> pushed;
    int free = -1;
    // With the slime in column 2 facing right, balls in 3 and 4 and column 5 empty, pushed becomes
    // {3, 4} and free 5. If column 3 is empty, pushed stays empty and the new ball goes straight
    // there.
    for (int c = column + step; c >= 0 && c < width; c += step) {
        BaseBall* b = board->GetBall(row, c);
        if (!b) {
            free = c;
            break;
        }
        pushed.push_back(b);
    }
    if (free < 0) return;  // the row ends first: nothing happens

    const BallColorType colour = BallFactory::RandomColour(BallFactory::randomColors);
    TileInfo tile(BallType::BaseColor, static_cast<int>(colour), BallCoverType::None);
    engine::GameObject* go = BallFactory::CreateBall(tile);
    BaseBall* born = go ? go->GetComponent<BaseBall>() : nullptr;
    if (!born) return;
    born->SetBallCover(BallCoverType::None);
    born->gameObject()->SetActive(false);

    BoardControllerLink& controller = BallLinks::Board();
    if (skeleton1) {
        skeleton1->state().SetAnimation(0, "skill", false);
        skeleton1->state().AddAnimation(0, "idle", true, 0);
    }
    // Raised after the last early return, so a step that does nothing leaves the counter as it
    // was.
    controller.AddAnmCount();
    m_splashPending = true;
    m_splashAttempt = LevelAttempt::Now();

    // Farthest ball first: in the example 4 goes to 5, then 3 to 4, so no ball is put into a tile
    // whose ball has yet to move.
    for (auto it = pushed.rbegin(); it != pushed.rend(); ++it) {
        BaseBall* b = *it;
        b->SetRowColumn(row, b->column + step);
        if (engine::Transform* node = board->GetTileNode(b->row, b->column)) {
            // Keeps the world position under the new parent, so the tween to local zero shows as a
            // slide from the old tile.
            b->transform()->SetParent(node, true);
            engine::DOLocalMove(b->transform(), {0, 0, 0}, kShiftSeconds);
        }
        // The counter runs on the controller's timer: a ball that leaves mid-move still lets the turn go on.
        controller.AddAnmCount();
        controller.DelayCall(kShiftSeconds, [] { BallLinks::Board().SubAnmCount(); });
    }

    born->SetRowColumn(row, column + step);
    if (engine::Transform* node = board->GetTileNode(born->row, born->column))
        born->transform()->SetParent(node, false);
    // Held rather than kept as a plain pointer: if the pool reuses the ball before the boom,
    // Live() returns null and just the counter is lowered.
    NewCreatBall = HeldBall(born);

    if (!SplashCanBoom(skeleton2.get())) {
        FinishSplash();
        return;
    }
    skeleton2->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> splash(skeleton2->gameObject());
    if (engine::TrackEntryPtr entry = skeleton2->state().SetAnimation(0, "skill", false))
        entry->Complete = [splash](engine::TrackEntry*) {
            if (splash) splash->SetActive(false);
        };
}

void SlimeBall::FinishSplash() {
    if (!m_splashPending) return;
    // Cleared before anything else, so a boom and a later Recycle cannot lower the counter twice.
    m_splashPending = false;
    const bool sameAttempt = m_splashAttempt.Still();
    BaseBall* born = NewCreatBall.Live();
    NewCreatBall = {};
    // Once the attempt has changed, neither the ball nor the counter is touched.
    if (!sameAttempt) return;
    if (born) {
        BoardState* board = Board();
        if (board && board->GetBall(born->row, born->column) == born) {
            if (engine::Transform* node = board->GetTileNode(born->row, born->column)) {
                born->transform()->SetParent(node, false);
                born->transform()->SetLocalPosition({0, 0, 0});
            }
            born->gameObject()->SetActive(true);
            const engine::Vector3 at = born->transform()->position();
            if (EffectAnimation* fx = SpecialBallSteps::Fx()) fx->ShowSlimeEffect(at.x, at.y);
        } else {
            // Something else took its tile meanwhile: it leaves without touching that tile.
            born->row = -1;
            born->column = -1;
            born->SetBallEliminate(false, false);
            born->Recycle();
        }
    }
    BallLinks::Board().SubAnmCount();
}

void SlimeBall::EliminateBall(BaseBall* hitter) {
    // With the listener gone, a splash still pending is finished by Recycle instead of by its
    // boom.
    DetachSplashHandler();
    SpecialBallSteps::ConsumeHitter(hitter);
    const engine::Vector3 at = transform()->position();
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) fx->ShowSlimeEffect(at.x, at.y);
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
}

void SlimeBall::Recycle() {
    FinishSplash();
    if (skeleton2) skeleton2->gameObject()->SetActive(false);
    BaseBall::Recycle();
}

}  // namespace game
