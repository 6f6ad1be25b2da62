// EffectAnimation's flights, the free-item effect and the score popup.
#include <cmath>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/curves/BezierPath.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/pools/EffectBoard.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr int kArcPoints = 20;
// Flight time grows with distance: a flight of 8 units takes 8 × 0.125 = 1 s.
constexpr float kArcSecondsPerUnit = 0.125f;
constexpr float kStartJitter = 0.2f;
constexpr float kSparkDelay = 0.2f;
constexpr float kRainbowDelay = 0.2f;

engine::RandomStream& Cosmetic() { return engine::Random::Stream(engine::RandomStreams::Cosmetic); }

// Drops the depth, so a curve between two flattened points starts and ends at z = 0 whatever layer
// the caller's points came from.
Vector3 Flat(Vector3 v) { return {v.x, v.y, 0}; }

// Shifts x and y independently by up to 0.2 either way and keeps z, so effects released from one
// spot do not lie exactly on top of each other.
Vector3 Jittered(Vector3 p) {
    return {p.x + Cosmetic().Range(-kStartJitter, kStartJitter), p.y + Cosmetic().Range(-kStartJitter, kStartJitter),
            p.z};
}

// Pooled copies keep their curve component: it is added on the first flight and found again on
// later ones.
BezierCurve* CurveOf(GameObject* go) { return go->GetOrAddComponent<BezierCurve>(); }

// No effect to show (its pool is gone): the caller's callback still runs.
bool Missing(GameObject* go, const std::function<void()>& onEnd) {
    if (go) return false;
    if (onEnd) onEnd();
    return true;
}

// The ref is empty when the child was not found or has been destroyed since; the switch is then
// skipped.
void SetActive(const engine::Ref<Transform>& t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

// Bends the flight by pushing the midpoint sideways by a random amount up to `maxBow`, the sign
// choosing the side. From (0,0) to (8,0) with a bow of 2, the control point has x = 4 and y
// between −2 and 2, and the flight takes 1 s. Length and time ignore z. The returned seconds let
// callers schedule the recycle, since the path itself carries no completion callback.
float EffectAnimation::FlyRandomArc(GameObject* effect, Vector3 target, float maxBow) {
    Transform* t = effect->transform();
    const Vector3 p = t->position();
    const float length = std::hypot(target.x - p.x, target.y - p.y);
    const Vector3 mid = (p + target) * 0.5f;
    const Vector3 control = mid + PerpendicularUnit(target - p) * Cosmetic().Range(-maxBow, maxBow);
    const float seconds = length * kArcSecondsPerUnit;
    engine::DOPath(t, GenerateRandomArcPath(kArcPoints, p, control, target), seconds, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::InSine)
        .SetTarget(effect)
        .SetLink(effect);
    return seconds;
}

void EffectAnimation::ShowRainbowBallTrail(Vector3 from, Vector3 to, Action onEnd) {
    GameObject* go = Take(RainbowEffectPool);
    if (Missing(go, onEnd)) return;
    go->transform()->SetPosition(from);
    engine::Ref<Transform> trail = Child(go, "trail", RainbowEffectPool);
    engine::Ref<Transform> boom2 = Child(go, "boom2", RainbowEffectPool);
    SetActive(trail, true);
    // The callbacks below run after this call has returned, when the effect or this component may
    // be gone, so they hold refs and test them.
    engine::Ref<GameObject> ref(go);
    engine::Ref<EffectAnimation> self(this);
    // On arrival the trail gives way to the burst and `onEnd` runs at once, not after the 2 s the
    // burst stays up. `self` is tested only after `onEnd`, so the caller is told even if this
    // component has gone. The recycle callback hides boom2 again, since the pooled copy would
    // otherwise start its next flight with the burst showing.
    auto arrive = [self, ref, trail, boom2, onEnd = std::move(onEnd)] {
        SetActive(trail, false);
        SetActive(boom2, true);
        if (onEnd) onEnd();
        if (self) self->DelayRecycle(ref.get(), 2, [boom2] { SetActive(boom2, false); });
    };
    engine::Tweens::NewSequence()
        .SetTarget(go)
        .SetLink(go)
        .AppendInterval(kRainbowDelay)
        .AppendCallback([ref, from, to, arrive = std::move(arrive)] {
            if (GameObject* effect = ref.get())
                CurveOf(effect)->InitBezier(Flat(from), Flat(to), BezierCurveType::eBezierCurveType_RainbowBall,
                                            arrive);
        });
}

void EffectAnimation::ShowEnergyBallEffectPool(Vector3 from, Vector3 to, Action onEnd) {
    GameObject* go = Take(BallEliminateExpEffectPool);
    if (Missing(go, onEnd)) return;
    go->transform()->SetPosition(from);
    // Reparenting keeps the world position set just above. Without a layer for temporary effects
    // the copy stays under its present parent.
    if (Transform* temp = EffectBoard::Get().TempEffect()) go->transform()->SetParent(temp, true);
    engine::Ref<GameObject> ref(go);
    engine::Ref<EffectAnimation> self(this);
    CurveOf(go)->InitBezier(Flat(from), Flat(to), BezierCurveType::eBezierCurveType_EnergyCollect,
                            [self, ref, to, onEnd = std::move(onEnd)] {
                                if (!self) return;
                                self->ShowEnergyBallBoomEffectPool(to.x, to.y, {});
                                // `onEnd` travels with this recycle and not with the burst,
                                // because the burst drops its callback when the cap is reached.
                                self->DelayRecycle(ref.get(), 0.3f, onEnd);
                            });
}

void EffectAnimation::ShowEnergyBallBoomEffectPool(float x, float y, Action onEnd) {
    // Limits how many bursts start within one `kBoomWindow`: each raises the count and lowers it
    // again when its window ends. A request at the cap shows nothing and does not run `onEnd`.
    if (energyBallBoomCount >= kBoomCap) return;
    ++energyBallBoomCount;
    // Timed here, not through the board's delayed calls: a restart kills those
    // without completion and would leave the cap raised for good.
    engine::Tweens::NewSequence()
        .SetTarget(&energyBallBoomCount)
        .SetLink(this)
        .AppendInterval(kBoomWindow)
        .AppendCallback([this] {
            // The test keeps the count from going negative if it was reset while this window was
            // still running.
            if (energyBallBoomCount > 0) --energyBallBoomCount;
        });
    GameObject* go = Take(BallEliminateExpBoomEffectPool);
    if (go) go->transform()->SetPosition({x, y, 0});
    DelayRecycle(go, 2, std::move(onEnd));
}

void EffectAnimation::ShowEnergyRocketBallEffectPool(Vector3 from, Vector3 to, Action onEnd, engine::Color colour) {
    // An all-zero colour means that none was given and selects the default blue. Opaque black (0,
    // 0, 0, 1) has a sum of 1 and is kept. The small threshold avoids an exact float comparison.
    if (colour.r * colour.r + colour.g * colour.g + colour.b * colour.b + colour.a * colour.a < 1e-10f)
        colour = engine::Color(0, 167.0f / 255.0f, 1, 1);
    GameObject* go = Take(EnergyRocketExpEffectPool);
    if (Missing(go, onEnd)) return;
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->main.startColor = colour;
    else ReportMissing(EnergyRocketExpEffectPool, "particle system");
    go->transform()->SetPosition(Jittered(from));
    engine::Ref<GameObject> ref(go);
    engine::Tweens::NewSequence()
        .SetTarget(go)
        .SetLink(go)
        .AppendInterval(kSparkDelay)
        .AppendCallback([this, ref, to, onEnd = std::move(onEnd)] {
            GameObject* effect = ref.get();
            if (!effect) return;
            const float seconds = FlyRandomArc(effect, to, 1);
            // The spark stays for 0.2 s after arrival: over 8 units the recycle comes 1 + 0.2 s
            // after take-off, or 1.4 s after the call.
            DelayRecycle(effect, seconds + kSparkDelay, onEnd);
        });
}

void EffectAnimation::ShowAddBallEffectPool(Vector3 from, Vector3 to, std::shared_ptr<engine::Sprite> sprite,
                                            int addNum) {
    GameObject* go = Take(AddBallEffectPool);
    if (!go) {
        // With no picture to fly, the landing is booked at once, so the board's flight count still
        // drops and the moves are still added.
        LandAddBall(to, addNum);
        return;
    }
    go->transform()->SetPosition(Jittered(from));
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(std::move(sprite));
    else ReportMissing(AddBallEffectPool, "sprite renderer");
    Transform* t = go->transform();
    engine::Ref<GameObject> ref(go);
    // The zero-length first step puts a reused copy back to scale 0.2 before it grows to 0.6.
    // Take-off follows 0.2 s after the call, so a 4-unit flight (0.5 s) lands at 0.7 s.
    engine::Tweens::NewSequence()
        .SetTarget(go)
        .SetLink(go)
        .Append(engine::DOScale(t, 0.2f, 0))
        .Append(engine::DOScale(t, 0.6f, 0.2f).SetEase(engine::Ease::InQuart))
        .AppendCallback([this, ref, to, addNum] {
            GameObject* effect = ref.get();
            if (!effect) return;
            const float seconds = FlyRandomArc(effect, to, 2);
            DelayRecycle(effect, seconds, [this, to, addNum] { LandAddBall(to, addNum); });
        });
}

// Must run once per flight, since each call takes one off the board's count. With three flights
// out the board returns 2, 1 and 0: all three add their moves, but only the last shows the popup.
void EffectAnimation::LandAddBall(Vector3 to, int addNum) {
    IEffectBoard& board = EffectBoard::Get();
    const int stillFlying = board.LandAddBall();
    board.AddActionNum(addNum);
    if (stillFlying != 0) return;
    // The last flight of the batch shows what the batch added.
    EliminateScore* score = ShowScoreText(0, to.x, to.y + 0.3f);
    if (score) {
        if (Transform* layer = board.ScoreLayer()) score->transform()->SetParent(layer, true);
        // `Show` already set this scale, but reparenting with the world pose kept can rewrite it;
        // zeroing it again lets the popup grow from nothing.
        score->transform()->SetLocalScale(Vector3::zero());
        const int moves = board.GetAddBallTime();
        if (score->Txt_score)
            score->Txt_score->SetText(moves < 0 ? std::to_string(moves) : "+" + std::to_string(moves));
    }
    // Cleared only after the popup has read it, so that the next batch starts from zero.
    board.SetAddBallTime(0);
}

void EffectAnimation::ShowJavelinMoveEffect(Vector3 from, Vector3 to, float seconds, Action onEnd) {
    GameObject* go = Take(JavelinMoveEffectPool);
    if (Missing(go, onEnd)) return;
    go->transform()->SetPosition(from);
    engine::Ref<GameObject> ref(go);
    engine::DOMove(go->transform(), to, seconds)
        .SetTarget(go)
        .SetLink(go)
        .OnComplete([this, ref, onEnd = std::move(onEnd)] {
            // The caller hears of the hit while the javelin is still out; the recycle is requested
            // afterwards.
            if (onEnd) onEnd();
            DelayRecycle(ref.get(), 0, {});
        });
}

// The event goes out even when the pool gives no copy, so listeners do not depend on the popup.
// The result is null in that case and callers must test it. No recycle is scheduled here, because
// the popup returns itself.
EliminateScore* EffectAnimation::ShowScoreText(int score, float x, float y) {
    GameObject* go = Take(BallEliminateScoreEffectPool);
    EliminateScore* popup = nullptr;
    if (go) {
        popup = go->GetComponent<EliminateScore>();
        if (!popup) {
            ReportMissing(BallEliminateScoreEffectPool, "EliminateScore");
            popup = go->AddComponent<EliminateScore>();
        }
        popup->Show(score);
        // Placing the popup after `Show` is in time: its upward drift is relative and starts only
        // after the two scale steps.
        go->transform()->SetPosition({x, y, 0});
    }
    GameEventBus::Instance().Send(kScoreChangeEvent, score);
    return popup;
}

void EffectAnimation::PlayShowPropFreeEffect(float x, float y, int itemId) {
    if (EffectBoard::Get().GetGameState() == GameState::Win) return;
    // One effect plays at a time, with a single waiting place that the latest request takes. If 5
    // and then 7 arrive while 3 plays, 7 follows and 5 is never shown.
    if (isShowPropFreeAni) {
        showPropFreeId = itemId;
        return;
    }
    showPropFreeId = itemId;
    isShowPropFreeAni = true;
    GameObject* go = Take(ShowPropFreeEffectPool);
    float playTime = 0;
    if (go) {
        Transform* t = go->transform();
        t->SetParent(ShowPropFreeEffectPool->transform(), true);
        t->SetPosition({x, y, 0});
        t->SetLocalScale(Vector3::one());
        // The copy has one child per item, named by its id, so the picture of an earlier item must
        // be hidden before "part" and the wanted one are switched on.
        TransformUIHelper::SetChildrenActive(t, false);
        if (Transform* part = t->Find("part")) part->gameObject()->SetActive(true);
        Transform* item = Child(go, std::to_string(itemId), ShowPropFreeEffectPool);
        if (item) {
            item->gameObject()->SetActive(true);
            if (auto* animator = item->gameObject()->GetComponent<engine::Animator>()) {
                animator->Play(kPropFreeState, 0);
                std::vector<std::shared_ptr<engine::AnimationClip>> clips;
                if (const auto& controller = animator->runtimeAnimatorController())
                    clips = controller->animationClips();
                if (!clips.empty()) {
                    // The wrap mode is set on the clip itself, which the controller shares.
                    // Without an animator or clip `playTime` stays 0.
                    clips.front()->wrapMode = engine::WrapMode::Once;
                    playTime = clips.front()->length;
                }
            }
        }
    }
    // Called even without an effect, because this callback lowers the flag that holds back later
    // requests. A different waiting id is played at the position of the first call, and passes the
    // win test again.
    DelayRecycle(go, playTime, [this, x, y, itemId] {
        isShowPropFreeAni = false;
        if (showPropFreeId != itemId) PlayShowPropFreeEffect(x, y, showPropFreeId);
    });
}

}  // namespace game
