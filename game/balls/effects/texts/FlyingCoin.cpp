/*
 * Flies one coin along a two-step sequence and ends its life on arrival. `Awake` finds the picture
 * and hides it until `PlayCoinImgAni` scatters the start, shows the coin and starts two tweens:
 * the flight, which ends in `Arrive`, and a shrink that switches the animation to idle.
 */
#include "game/balls/effects/texts/FlyingCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/framework/PoolRegistry.h"

namespace game {

namespace {
constexpr float kScatter = 0.6f;
constexpr float kHopX = -0.4f;
constexpr float kHopPower = -0.4f;
constexpr float kHopTime = 0.5f;
constexpr float kFlyTime = 0.6f;
constexpr float kShrinkTo = 0.8f;
constexpr float kShrinkTime = 1.0f;

// A uniform point inside the circle of that radius (cosmetic stream).
engine::Vector2 InsideCircle(float radius) {
    auto& rng = engine::Random::Stream(engine::RandomStreams::Cosmetic);
    const float angle = rng.Range(0.0f, 2 * engine::Mathf::PI);
    // The square root spreads points evenly over the area: a value of 0.25 gives half the radius,
    // and that inner circle holds a quarter of the area.
    const float r = radius * std::sqrt(rng.value());
    return {r * std::cos(angle), r * std::sin(angle)};
}
}  // namespace

void FlyingCoin::Awake() {
    if (!mCoinImg) mCoinImg = GetComponentInChildren<engine::Image>(true);
    if (mCoinImg) {
        if (!mCoinAnimator) mCoinAnimator = mCoinImg->gameObject()->GetComponent<engine::Animator>();
        mCoinImg->gameObject()->SetActive(false);
    }
}

float FlyingCoin::PlayCoinImgAni(engine::Vector3 start, engine::Vector3 target, std::function<void()> onArrive) {
    if (engine::Image* img = mCoinImg.get()) {
        // Switched off first so that a picture already showing is enabled afresh.
        img->gameObject()->SetActive(false);
        img->gameObject()->SetActive(true);
    }
    const engine::Vector2 scatter = InsideCircle(kScatter);
    start.x += scatter.x;
    start.y += scatter.y;
    engine::Transform* t = transform();
    engine::GameObject* go = gameObject();
    t->SetPosition(start);
    engine::Tweens::Kill(go);
    auto seq = engine::Tweens::NewSequence().SetTarget(go).SetLink(go);
    // The hop ends 0.4 to the left, and its negative power makes it dip instead of rise. Its 0.5 s
    // and the 0.6 s flight add up to `kFlightTime`.
    seq.Append(
        engine::DOJump(t, {start.x + kHopX, start.y, start.z}, kHopPower, 1, kHopTime).SetEase(engine::Ease::InCubic));
    seq.Append(engine::DOMove(t, target, kFlyTime).SetEase(engine::Ease::OutCubic));
    seq.OnComplete([this, onArrive = std::move(onArrive)] { Arrive(onArrive); });
    // Runs beside the sequence and ends at 1.0 s, 0.1 s before arrival.
    engine::DOScale(t, kShrinkTo, kShrinkTime).SetEase(engine::Ease::Linear).SetTarget(go).OnComplete([this] {
        // An owner that hid the picture during the flight keeps it still.
        engine::Image* img = mCoinImg.get();
        if (img && img->gameObject()->activeSelf() && mCoinAnimator) mCoinAnimator->Play(kIdleState);
    });
    return kFlightTime;
}

void FlyingCoin::Arrive(const std::function<void()>& onArrive) {
    // Stops what still runs on the coin before it can be reused. `onArrive` comes before the
    // despawn, while the coin is still out.
    engine::Tweens::Kill(gameObject());
    if (onArrive) onArrive();
    if (mAutoRecycle) PoolRegistry::Despawn(this);
    else engine::Destroy(gameObject());
}

void FlyingCoin::Serialize(engine::PropertyVisitor& v) {
    v.Field("mAutoRecycle", mAutoRecycle);
    v.Field("coinIdleAni", coinIdleAni);
    v.Field("coinRotateAni", coinRotateAni);
}

}  // namespace game
