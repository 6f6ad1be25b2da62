#include "game/balls/effects/pools/EffectAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/pools/EffectBoard.h"
#include "game/framework/PooledObject.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {

// What the balls ask of the effects, answered by the live effect object.
class BallEffects final : public BallEffectsLink {
public:
    void ShowColorBallEliminateEffect(float x, float y, BallColorType colour) override {
        if (auto* fx = Fx()) fx->ShowColorBallEliminateEffect(x, y, colour);
    }
    void ShowLeafCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowLeafCoverEffect(x, y);
    }
    void ShowNetCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowNetCoverEffect(x, y);
    }
    void ShowSpiderWebCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowSpiderWebCoverEffect(x, y);
    }
    void ShowDarkCloudCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowDarkCloudCoverEffect(x, y);
    }
    void ShowChainCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowChainCoverEffect(x, y);
    }
    void ShowRudderCoverEffect(float x, float y) override {
        if (auto* fx = Fx()) fx->ShowRudderCoverEffect(x, y);
    }
    // The points gain z = 0 on the way. With no live effect object the request is dropped whole:
    // nothing flies and onEnd is not called.
    void ShowEnergyBallEffectPool(engine::Vector2 from, engine::Vector2 to, std::function<void()> onEnd) override {
        if (auto* fx = Fx()) fx->ShowEnergyBallEffectPool(engine::Vector3{from.x, from.y, 0}, {to.x, to.y, 0}, onEnd);
    }
    void ShowEnergyRocketBallEffectPool(engine::Vector2 from, engine::Vector2 to, std::function<void()> onEnd,
                                        engine::Color colour) override {
        if (auto* fx = Fx()) fx->ShowEnergyRocketBallEffectPool({from.x, from.y, 0}, {to.x, to.y, 0}, onEnd, colour);
    }

private:
    // Looked up at each call, not stored, so a link used between two scenes finds null and does
    // nothing.
    static EffectAnimation* Fx() { return EffectAnimation::Instance.get(); }
};

// Holds no state of its own, so this one static object can serve whichever EffectAnimation is
// live.
BallEffects s_ballEffects;

}  // namespace

// The entries hold pointers to members, not pools, so one static table fits every instance; it is
// built on the first call. Each name is both the child looked up by Bind and the name used in its
// logs.
const std::vector<EffectAnimation::PoolSlot>& EffectAnimation::BindOrder() {
    using E = EffectAnimation;
    // The last value marks pools that ResetAllEffect leaves out of its loop. A new pool needs a
    // row here, or its field is never bound and Take returns null for it.
    static const std::vector<PoolSlot> order = {
        {"ThunderboltEffectPool", &E::ThunderboltEffectPool, false},
        {"ClearLinePropEffectPool", &E::ClearLinePropEffectPool, false},
        {"PushPropEffectPool", &E::PushPropEffectPool, false},
        {"ClickPropEffectPool", &E::ClickPropEffectPool, false},
        {"BallSelectEffectPool", &E::BallSelectEffectPool, true},
        {"ColorBallEliminateEffectPool", &E::ColorBallEliminateEffectPool, false},
        {"BallEliminateScoreEffectPool", &E::BallEliminateScoreEffectPool, false},
        {"ElfCoverEffectPool", &E::ElfCoverEffectPool, true},
        {"IecCoverEffectPool", &E::IecCoverEffectPool, false},
        {"SnowCoverEffectPool", &E::SnowCoverEffectPool, false},
        {"SpiderWebCoverEffectPool", &E::SpiderWebCoverEffectPool, false},
        {"PotEffectPool", &E::PotEffectPool, false},
        {"AddEffectPool", &E::AddEffectPool, false},
        {"AddBallEffectPool", &E::AddBallEffectPool, false},
        {"WhiteBoomEffectPool", &E::WhiteBoomEffectPool, false},
        {"White2BoomEffectPool", &E::White2BoomEffectPool, false},
        {"NetCoverEffectPool", &E::NetCoverEffectPool, false},
        {"LeafCoverEffectPool", &E::LeafCoverEffectPool, false},
        {"RocketEffectPool", &E::RocketEffectPool, false},
        {"JavelinMoveEffectPool", &E::JavelinMoveEffectPool, false},
        {"JavelinBoomEffectPool", &E::JavelinBoomEffectPool, false},
        {"RainbowEffectPool", &E::RainbowEffectPool, false},
        {"MagicBottleEffectPool", &E::MagicBottleEffectPool, false},
        {"BangaloreBallEffectPool", &E::BangaloreBallEffectPool, false},
        {"PocketBallEffectPool", &E::PocketBallEffectPool, false},
        {"ArrowsBallEffectPool", &E::ArrowsBallEffectPool, false},
        {"EnergyBallEffectPool", &E::EnergyBallEffectPool, false},
        {"BallEliminateExpEffectPool", &E::BallEliminateExpEffectPool, false},
        {"BallEliminateExpBoomEffectPool", &E::BallEliminateExpBoomEffectPool, false},
        {"EnergyRocketExpEffectPool", &E::EnergyRocketExpEffectPool, false},
        {"AimBallEffectPool", &E::AimBallEffectPool, true},
        {"StoneBallEffectPool", &E::StoneBallEffectPool, false},
        {"AirBubbleBallEffectPool", &E::AirBubbleBallEffectPool, false},
        {"CloudBallEffectPool", &E::CloudBallEffectPool, false},
        {"EnergyRocketEffectPool", &E::EnergyRocketEffectPool, true},
        {"EnergyRocketBoomEffectPool", &E::EnergyRocketBoomEffectPool, false},
        {"SlimeEffectPool", &E::SlimeEffectPool, false},
        {"ChainCoverEffectPool", &E::ChainCoverEffectPool, false},
        {"DarkCloudCoverEffectPool", &E::DarkCloudCoverEffectPool, false},
        {"ShowPropFreeEffectPool", &E::ShowPropFreeEffectPool, false},
        {"LavaBoomEffectPool", &E::LavaBoomEffectPool, false},
        {"LavaTrailEffectPool", &E::LavaTrailEffectPool, true},
        {"BlueHoleBoomEffectPool", &E::BlueHoleBoomEffectPool, false},
        {"AddBallBoomEffectPool", &E::AddBallBoomEffectPool, false},
        {"SubBallBoomEffectPool", &E::SubBallBoomEffectPool, false},
        {"RudderEffectPool", &E::RudderEffectPool, false},
    };
    return order;
}

// --- life ----------------------------------------------------------------------

void EffectAnimation::Awake() {
    // Set before the link is handed over, so a ball asking through it already finds this object.
    Instance = this;
    BallLinks::SetEffects(&s_ballEffects, this);
}

// Binding may have happened before this: Take and the hide methods bind too, so an effect asked
// for earlier than Start still works.
void EffectAnimation::Start() { EnsureBound(); }

void EffectAnimation::OnDestroy() {
    // Another instance may have woken and taken the place already; only the current holder may
    // empty it.
    if (Instance.get() == this) Instance.reset();
}

void EffectAnimation::Bind() {
    // Set before the work, so that a call arriving through EnsureBound while the pools are being
    // filled does not start a second binding.
    m_bound = true;
    // Pools created here have had their error logged; the second pass looks in this list so as not
    // to log them again.
    std::vector<const ObjectPool*> made;
    for (const PoolSlot& slot : BindOrder()) {
        Transform* child = transform()->Find(slot.name);
        // A missing child and a child without an ObjectPool both end as null here. The first gets
        // a new object below, the second only the component.
        ObjectPool* pool = child ? child->gameObject()->GetComponent<ObjectPool>() : nullptr;
        if (!pool) {
            engine::Log::Error(
                engine::Format("EffectAnimation: no pool child \"{0}\"; its effects are empty", slot.name));
            if (!child) {
                child = GameObject::Create(slot.name)->transform();
                child->SetParent(transform(), false);
            }
            pool = child->gameObject()->AddComponent<ObjectPool>();
            made.push_back(pool);
        }
        // Writes through the member pointer, so after this loop every field in the table holds a
        // pool and the next loop can use them without a null check.
        this->*slot.field = pool;
    }
    // The web's pool is bound only: its effect comes from the ice pool.
    for (const PoolSlot& slot : BindOrder()) {
        if (slot.field == &EffectAnimation::SpiderWebCoverEffectPool) continue;
        ObjectPool* pool = (this->*slot.field).get();
        // A prefab set directly is enough; otherwise the path must be filled in and lead to an
        // existing asset. Only then does the pool fill itself.
        if (pool->Prefab ||
            (!pool->PrefabPath.empty() && engine::Resources::Exists<engine::Prefab>(pool->PrefabPath))) {
            pool->Initialize();
            continue;
        }
        if (std::find(made.begin(), made.end(), pool) == made.end())
            engine::Log::Error(
                engine::Format("EffectAnimation: pool \"{0}\" has no effect asset \"{1}\"; its effects are empty",
                               slot.name, pool->PrefabPath));
        m_standInPools.push_back(pool);
        // Makes as many empty objects as the real pool was set to start with, so the first effects
        // need no creation in play.
        for (int i = 0; i < pool->InitialSize; ++i) MakeStandIn(pool);
    }
}

bool EffectAnimation::IsStandIn(const ObjectPool* pool) const {
    // A pool enters this list in Bind, or in Take when its asset fails later; nothing here takes
    // it out again.
    return std::find(m_standInPools.begin(), m_standInPools.end(), pool) != m_standInPools.end();
}

// --- taking and returning ---------------------------------------------------------

GameObject* EffectAnimation::MakeStandIn(ObjectPool* pool) {
    // An empty object with the pool's name. It has no parts, so showing it draws nothing, while
    // timing and return run as for a real effect.
    GameObject* go = GameObject::Create(pool->name());
    go->transform()->SetParent(pool->transform(), false);
    // The pool is attached before the object goes in, so that it can find its way back like an
    // effect made by the pool itself.
    go->AddComponent<PooledObject>()->Pool = pool;
    // The new object is put into the pool, not handed out: Take then fetches it through GetObject,
    // with the same activation as any other effect.
    pool->ReturnObject(go);
    return go;
}

GameObject* EffectAnimation::Take(const PoolRef& ref, bool activate) {
    EnsureBound();
    ObjectPool* pool = ref.get();
    if (!pool) return nullptr;
    if (IsStandIn(pool) && pool->instances().empty()) MakeStandIn(pool);
    GameObject* go = pool->GetObject(activate);
    if (!go) {
        // The asset went missing after the start: serve stand-ins from now on.
        ReportMissing(ref, "effect asset");
        // Must follow the report: once the pool is on the list, ReportMissing keeps quiet about
        // it.
        m_standInPools.push_back(pool);
        MakeStandIn(pool);
        go = pool->GetObject(activate);
    }
    return go;
}

void EffectAnimation::ReportMissing(const PoolRef& pool, const std::string& what) {
    // Stand-ins of a missing asset were reported with their pool.
    if (IsStandIn(pool.get())) return;
    const std::string poolName = pool ? pool->name() : std::string("?");
    // The set remembers what was logged. For a pool named RocketEffectPool, the key
    // "RocketEffectPool/Ef_dj_hj" goes in once; a second insert fails and ends the call without a
    // log.
    if (!m_reported.insert(poolName + "/" + what).second) return;
    engine::Log::Error(engine::Format("EffectAnimation: pool \"{0}\" effect has no \"{1}\"", poolName, what));
}

Transform* EffectAnimation::Child(GameObject* effect, const std::string& name, const PoolRef& pool) {
    // Callers must expect null: the effect is then shown without this part but still goes back on
    // time.
    Transform* child = effect ? effect->transform()->Find(name) : nullptr;
    if (!child) ReportMissing(pool, name);
    return child;
}

void EffectAnimation::DelayRecycle(GameObject* effect, float seconds, Action onEnd) {
    if (!effect) {
        // Without an effect there is nothing to wait on, so the callback runs at once and whoever
        // waits for it is not left hanging.
        if (onEnd) onEnd();
        return;
    }
    engine::Ref<GameObject> ref(effect);
    // The effect is the sequence's target, which lets EndTimedEffects cancel both the callback and
    // the return with one Kill on the object. The link ties the sequence to the object's life as
    // well.
    engine::Tweens::NewSequence().SetTarget(effect).SetLink(effect).AppendInterval(seconds).AppendCallback(
        [ref, onEnd = std::move(onEnd)] {
            if (onEnd) onEnd();
            // Read after the callback, which may have destroyed the effect. An object that belongs
            // to no pool cannot be returned and is destroyed instead.
            GameObject* go = ref.get();
            if (!go) return;
            if (!PooledObject::ReturnToPool(go)) engine::Destroy(go);
        });
}

// --- bursts ---------------------------------------------------------------------------

GameObject* EffectAnimation::Placed(const PoolRef& pool, float x, float y) {
    GameObject* go = Take(pool);
    // Position only: rotation, scale and parent stay as the pool hands them out, so effects that
    // need others set them on each use.
    if (go) go->transform()->SetPosition({x, y, 0});
    return go;
}

GameObject* EffectAnimation::Burst(const PoolRef& pool, float x, float y, float seconds) {
    GameObject* go = Placed(pool, x, y);
    // The return is scheduled at once, with no callback; a caller may still adjust the object it
    // gets back, since the return comes only after the given seconds.
    if (go) DelayRecycle(go, seconds, {});
    return go;
}

GameObject* EffectAnimation::BurstInPool(const PoolRef& pool, float x, float y, float seconds) {
    GameObject* go = Take(pool);
    if (!go) return nullptr;
    go->transform()->SetParent(pool->transform(), true);
    go->transform()->SetPosition({x, y, 0});
    // Local scale counts relative to the parent, so it is set after the move under the pool; scale
    // one then means the pool's own size.
    go->transform()->SetLocalScale(engine::Vector3::one());
    DelayRecycle(go, seconds, {});
    return go;
}

void EffectAnimation::ShowColorBallEliminateEffect(float x, float y, BallColorType colour) {
    // Only the burst of this colour is on when the effect wakes: the others would
    // start and stop for nothing.
    GameObject* go = Take(ColorBallEliminateEffectPool, false);
    if (!go) return;
    go->transform()->SetPosition({x, y, 0});
    // When the colour has no burst this is null, and the loop below turns every child off: an
    // empty effect that still goes back after a second.
    Transform* burst = Child(go, "fx1_ball_" + BallColorName(colour), ColorBallEliminateEffectPool);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(t->GetChild(i) == burst);
    // Woken only now, with its place and its single burst already chosen.
    go->SetActive(true);
    DelayRecycle(go, 1, {});
}

// In the one-line bursts below the last number is the seconds until the object goes back. It must
// cover the whole animation, as the effect is taken away at that moment, finished or not.
void EffectAnimation::ShowWhiteBoomEffect(float x, float y) { Burst(WhiteBoomEffectPool, x, y, 1); }
void EffectAnimation::ShowWhite2BoomEffect(float x, float y) { Burst(White2BoomEffectPool, x, y, 1); }
void EffectAnimation::ShowAirBubbleBallEffectPool(float x, float y) { Burst(AirBubbleBallEffectPool, x, y, 4); }
void EffectAnimation::ShowStoneBallEffectPool(float x, float y) { Burst(StoneBallEffectPool, x, y, 4); }
void EffectAnimation::ShowCloudBallEffectPool(float x, float y) { Burst(CloudBallEffectPool, x, y, 1); }
void EffectAnimation::ShowSlimeEffect(float x, float y) { Burst(SlimeEffectPool, x, y, 1); }
void EffectAnimation::ShowAddEffect(float x, float y) { Burst(AddEffectPool, x, y, 1); }
void EffectAnimation::ShowAddBallBoomEffect(float x, float y) { Burst(AddBallBoomEffectPool, x, y, 2); }
void EffectAnimation::ShowSubBallBoomEffect(float x, float y) { Burst(SubBallBoomEffectPool, x, y, 2); }
void EffectAnimation::ShowBangaloreBallEffect(float x, float y) { Burst(BangaloreBallEffectPool, x, y, 2); }
void EffectAnimation::ShowLavaBoomEffect(float x, float y) { Burst(LavaBoomEffectPool, x, y, 2); }
void EffectAnimation::ShowPotEffect(float x, float y) { Burst(PotEffectPool, x, y, 1); }
void EffectAnimation::ShowMagicBottleEffect(float x, float y) { Burst(MagicBottleEffectPool, x, y, 2); }
void EffectAnimation::ShowBlueHoleBoomEffect(float x, float y) { Burst(BlueHoleBoomEffectPool, x, y, 2); }
void EffectAnimation::ShowIceCoverEffect(float x, float y) { Burst(IecCoverEffectPool, x, y, 1); }
void EffectAnimation::ShowSpiderWebCoverEffect(float x, float y) { Burst(IecCoverEffectPool, x, y, 1); }
void EffectAnimation::ShowSnowCoverEffect(float x, float y) { Burst(SnowCoverEffectPool, x, y, 1); }
void EffectAnimation::ShowChainCoverEffect(float x, float y) { Burst(ChainCoverEffectPool, x, y, 1); }
void EffectAnimation::ShowDarkCloudCoverEffect(float x, float y) { Burst(DarkCloudCoverEffectPool, x, y, 1); }
void EffectAnimation::ShowNetCoverEffect(float x, float y) { Burst(NetCoverEffectPool, x, y, 2); }
void EffectAnimation::ShowLeafCoverEffect(float x, float y) { Burst(LeafCoverEffectPool, x, y, 2); }
void EffectAnimation::ShowRudderCoverEffect(float x, float y) { Burst(RudderEffectPool, x, y, 2); }
void EffectAnimation::ShowJavelinBoomEffect(float x, float y) { Burst(JavelinBoomEffectPool, x, y, 2); }
void EffectAnimation::ShowEnergyRocketBoomEffectPool(float x, float y) { Burst(EnergyRocketBoomEffectPool, x, y, 2); }
void EffectAnimation::PlayThunderboltEffect(float x, float y) { BurstInPool(ThunderboltEffectPool, x, y, 2); }
void EffectAnimation::PlayClearLinePropEffect(float x, float y) { BurstInPool(ClearLinePropEffectPool, x, y, 2); }
void EffectAnimation::PlayPushPropEffect(float x, float y) { BurstInPool(PushPropEffectPool, x, y, 2); }
void EffectAnimation::PlayClickPropEffect(float x, float y) { BurstInPool(ClickPropEffectPool, x, y, 2); }

void EffectAnimation::ShowPocketBallEffect(float x, float y) {
    GameObject* go = Placed(PocketBallEffectPool, x, y);
    if (!go) return;
    // The animation is started by hand on each use, on track 0 and without looping; a skeleton
    // reused from the pool would otherwise not play it afresh.
    if (auto* skeleton = go->GetComponentInChildren<engine::SkeletonAnimation>())
        skeleton->state().SetAnimation(0, "open", false);
    else ReportMissing(PocketBallEffectPool, "skeleton animation \"open\"");
    DelayRecycle(go, 0.8f, {});
}

void EffectAnimation::ShowArrowsBallEffect(float x, float y, float rotationZ) {
    // The angle is written on every use, so an arrow effect turned to 90 earlier does not keep
    // that angle when it is next shown at 0.
    if (GameObject* go = Burst(ArrowsBallEffectPool, x, y, 1)) go->transform()->SetRotationZ(rotationZ);
}

void EffectAnimation::ShowEnergyBallEffectPool(float x, float y, float scale) {
    GameObject* go = Take(EnergyBallEffectPool);
    if (!go) return;
    // Set on every call for the same reason as a rotation: a reused object may still carry the
    // scale of its last use.
    TransformUIHelper::SetUniformScale(go->transform(), scale);
    go->transform()->SetPosition({x, y, 0});
    DelayRecycle(go, 1, {});
}

void EffectAnimation::ShowRocketEffectPool(float x, float y, float rotationZ) {
    GameObject* go = Placed(RocketEffectPool, x, y);
    if (!go) return;
    go->transform()->SetRotationZ(rotationZ);
    // Moves the effect into the board's effect layer when there is one; without it the effect
    // plays where the pool keeps it.
    if (Transform* layer = EffectBoard::Get().LayerTransform()) go->transform()->SetParent(layer, true);
    Transform* flash = Child(go, "Ef_dj_hj", RocketEffectPool);
    auto* ps = flash ? flash->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps) {
        // Turning the object is not enough for the flash, whose particles get their own start
        // angle in radians. fmod keeps the sign, so −90 stays −90 and becomes 270 by the added
        // 360; the start rotation is then −270 degrees, about −4.71.
        float theta = std::fmod(rotationZ, 360.0f);
        if (theta < 0) theta += 360;
        ps->main.startRotation = -theta * engine::Mathf::Deg2Rad;
    } else if (flash) {
        // Only for a child that exists without a particle system; a missing child was already
        // reported by Child.
        ReportMissing(RocketEffectPool, "Ef_dj_hj/ParticleSystem");
    }
    DelayRecycle(go, 2, {});
}

void EffectAnimation::ShowRainbowBoomEffect(float x, float y) {
    GameObject* go = Placed(RainbowEffectPool, x, y);
    if (!go) return;
    // Held as a Ref because the callback uses it five seconds later, when the part may be gone.
    engine::Ref<Transform> boom = Child(go, "boom", RainbowEffectPool);
    if (boom) boom->gameObject()->SetActive(true);
    // The part is switched off just before the object goes back, so the next effect from this pool
    // does not start with the boom showing. A level reset skips this callback, which is why
    // EndTimedEffects hides the same part itself.
    DelayRecycle(go, 5, [boom] {
        if (boom) boom->gameObject()->SetActive(false);
    });
}

// --- kept by the caller ----------------------------------------------------------------

GameObject* EffectAnimation::ShowLavaTrailEffect(float x, float y) { return Placed(LavaTrailEffectPool, x, y); }

GameObject* EffectAnimation::ShowElfCoverEffect(float x, float y) {
    GameObject* go = Take(ElfCoverEffectPool);
    if (!go) return nullptr;
    // Hidden at each take, so a reused cover never begins with the idle part its last user may
    // have turned on.
    if (Transform* idle = Child(go, "yhc_idle", ElfCoverEffectPool)) idle->gameObject()->SetActive(false);
    go->transform()->SetPosition({x, y, 0});
    return go;
}

GameObject* EffectAnimation::ShowEnergyRocketEffect(float x, float y) { return Placed(EnergyRocketEffectPool, x, y); }

GameObject* EffectAnimation::ShowBallSelectEffect(float x, float y) { return Placed(BallSelectEffectPool, x, y); }

GameObject* EffectAnimation::AimBallEffectSetPosition(float x, float y, float z) {
    // Comes before Take, so the highlight given back here can be the one handed out again; the
    // other order would reset the new one as well.
    CancelAimBallEffect();
    GameObject* go = Take(AimBallEffectPool);
    if (go) go->transform()->SetPosition({x, y, z});
    return go;
}

void EffectAnimation::HideAllBallSelectEffect() {
    // May be called before anything was shown; binding first makes sure the field holds its pool.
    EnsureBound();
    if (BallSelectEffectPool) BallSelectEffectPool->Reset();
}

void EffectAnimation::CancelAimBallEffect() {
    EnsureBound();
    if (AimBallEffectPool) AimBallEffectPool->Reset();
}

// --- level reset -------------------------------------------------------------------------

void EffectAnimation::EndTimedEffects(const PoolSlot& slot) {
    ObjectPool* pool = (this->*slot.field).get();
    if (!pool) return;
    // Recognised by its field, since only this pool's effects have parts that are switched on and
    // off during play.
    const bool rainbow = slot.field == &EffectAnimation::RainbowEffectPool;
    for (const auto& ref : pool->generatedPrefabs()) {
        GameObject* go = ref.get();
        // Inactive objects are already back in the pool or were never out, so they have nothing to
        // end.
        if (!go || !go->activeSelf()) continue;
        // Its return and callbacks belong to the attempt that is over.
        engine::Tweens::Kill(go);
        // A curve flight runs in the component's Update and not as a tween, so Kill does not reach
        // it; Stop ends it without its arrival callback.
        if (auto* curve = go->GetComponent<BezierCurve>()) curve->Stop();
        if (rainbow)
            for (const char* part : {"trail", "boom2", "boom"})
                if (Transform* t = go->transform()->Find(part)) t->gameObject()->SetActive(false);
    }
    pool->Reset();
}

void EffectAnimation::ResetAllEffect() {
    EnsureBound();
    // The select and aim pools are marked as kept, so the loop below passes them by and they are
    // reset here. The other kept pools, elf cover, energy rocket and lava trail, are left to their
    // callers.
    HideAllBallSelectEffect();
    CancelAimBallEffect();
    for (const PoolSlot& slot : BindOrder())
        if (!slot.kept) EndTimedEffects(slot);
    // The counter's address serves as a tween target. Those tweens are ended before the count is
    // cleared, so none left from the old attempt can change the new one's count.
    engine::Tweens::Kill(&energyBallBoomCount);
    energyBallBoomCount = 0;
    isShowPropFreeAni = false;
    showPropFreeId = 0;
    // The add-ball flights were ended above and will not land, so what the board had noted for
    // them is cleared here.
    EffectBoard::Get().ClearAddBall();
}

}  // namespace game
