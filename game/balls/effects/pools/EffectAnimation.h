#pragma once
// The level scene's one player of short effects: ball bursts, cover breaks,
// skill flashes, energy sparks and flights, floating scores and the shooter's
// highlights. One child object per effect kind carries an ObjectPool of that
// effect's asset; each operation takes an effect, places it in world
// coordinates, starts what it needs and, unless it is kept by the caller,
// hands it back after a fixed time.
//
// Bad data never stops an effect's timing: a missing pool child or effect
// asset is logged once and served by empty stand-in effects, a missing child
// of an effect is logged once per pool and name, and the effect still goes
// back (and calls back) on time.
//
// A level reset (ResetAllEffect) ends the attempt's effects: the highlights go
// back, every timed effect still out goes back without its callback (so no
// flight of the old attempt lands in the new one), and the boom cap and the
// free-item state start afresh.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/board/BallColorType.h"
#include "game/framework/ObjectPool.h"

namespace game {

class EliminateScore;

class EffectAnimation : public engine::Component {
    ENGINE_COMPONENT(EffectAnimation)
public:
    using Action = std::function<void()>;
    using PoolRef = engine::Ref<ObjectPool>;

    EffectAnimation() = default;
    // A copy binds its own children.
    EffectAnimation(const EffectAnimation& o) : Component(o) {}

    // The live instance: set when the object wakes, empty once it is destroyed.
    static inline engine::Ref<EffectAnimation> Instance;

    // One pool per effect kind, bound to the child of the same name at start.
    PoolRef ArrowsBallEffectPool;
    PoolRef BallEliminateScoreEffectPool;
    PoolRef BallSelectEffectPool;
    PoolRef BangaloreBallEffectPool;
    PoolRef PocketBallEffectPool;
    PoolRef ColorBallEliminateEffectPool;
    PoolRef ElfCoverEffectPool;
    PoolRef IecCoverEffectPool;  // the ice cover; spelled as the scene names it
    PoolRef JavelinBoomEffectPool;
    PoolRef JavelinMoveEffectPool;
    PoolRef LeafCoverEffectPool;
    PoolRef MagicBottleEffectPool;
    PoolRef SpiderWebCoverEffectPool;  // bound, never filled: the web uses the ice effect
    PoolRef SnowCoverEffectPool;
    PoolRef ChainCoverEffectPool;
    PoolRef DarkCloudCoverEffectPool;
    PoolRef NetCoverEffectPool;
    PoolRef RudderEffectPool;
    PoolRef PotEffectPool;
    PoolRef RainbowEffectPool;
    PoolRef RocketEffectPool;
    PoolRef AddEffectPool;
    PoolRef AddBallEffectPool;
    PoolRef ThunderboltEffectPool;
    PoolRef SlimeEffectPool;
    PoolRef WhiteBoomEffectPool;
    PoolRef White2BoomEffectPool;
    PoolRef EnergyBallEffectPool;
    PoolRef EnergyRocketExpEffectPool;
    PoolRef BallEliminateExpEffectPool;
    PoolRef BallEliminateExpBoomEffectPool;
    PoolRef AimBallEffectPool;
    PoolRef StoneBallEffectPool;
    PoolRef AirBubbleBallEffectPool;
    PoolRef AddBallBoomEffectPool;
    PoolRef SubBallBoomEffectPool;
    PoolRef CloudBallEffectPool;
    PoolRef EnergyRocketEffectPool;
    PoolRef EnergyRocketBoomEffectPool;
    PoolRef ClearLinePropEffectPool;
    PoolRef ClickPropEffectPool;
    PoolRef PushPropEffectPool;
    PoolRef ShowPropFreeEffectPool;
    PoolRef LavaBoomEffectPool;
    PoolRef BlueHoleBoomEffectPool;
    PoolRef LavaTrailEffectPool;

    int energyBallBoomCount = 0;  // energy booms started in the last 0.5 s
    int showPropFreeId = 0;       // item of the free-item effect asked for last
    bool isShowPropFreeAni = false;

    // --- bursts returned after a fixed time ---------------------------------
    void ShowColorBallEliminateEffect(float x, float y, BallColorType colour);
    void ShowWhiteBoomEffect(float x, float y);
    void ShowWhite2BoomEffect(float x, float y);
    void ShowAirBubbleBallEffectPool(float x, float y);
    void ShowStoneBallEffectPool(float x, float y);
    void ShowCloudBallEffectPool(float x, float y);
    void ShowSlimeEffect(float x, float y);
    void ShowAddEffect(float x, float y);
    void ShowAddBallBoomEffect(float x, float y);
    void ShowSubBallBoomEffect(float x, float y);
    void ShowBangaloreBallEffect(float x, float y);
    void ShowLavaBoomEffect(float x, float y);
    void ShowPotEffect(float x, float y);
    void ShowMagicBottleEffect(float x, float y);
    void ShowBlueHoleBoomEffect(float x, float y);
    void ShowPocketBallEffect(float x, float y);
    // rotationZ: the effect's rotation in degrees (the 2D angle).
    void ShowArrowsBallEffect(float x, float y, float rotationZ);
    void ShowIceCoverEffect(float x, float y);
    void ShowSpiderWebCoverEffect(float x, float y);
    void ShowSnowCoverEffect(float x, float y);
    void ShowChainCoverEffect(float x, float y);
    void ShowDarkCloudCoverEffect(float x, float y);
    void ShowNetCoverEffect(float x, float y);
    void ShowLeafCoverEffect(float x, float y);
    void ShowRudderCoverEffect(float x, float y);
    void ShowJavelinBoomEffect(float x, float y);
    void ShowEnergyRocketBoomEffectPool(float x, float y);
    void ShowEnergyBallEffectPool(float x, float y, float scale);
    void PlayThunderboltEffect(float x, float y);
    void PlayClearLinePropEffect(float x, float y);
    void PlayPushPropEffect(float x, float y);
    void PlayClickPropEffect(float x, float y);
    void ShowRocketEffectPool(float x, float y, float rotationZ);
    void ShowRainbowBoomEffect(float x, float y);

    // --- flights --------------------------------------------------------------
    void ShowRainbowBallTrail(engine::Vector3 from, engine::Vector3 to, Action onEnd);
    void ShowEnergyBallEffectPool(engine::Vector3 from, engine::Vector3 to, Action onEnd);
    // At most six start within any half second; more are dropped without a call.
    void ShowEnergyBallBoomEffectPool(float x, float y, Action onEnd);
    void ShowEnergyRocketBallEffectPool(engine::Vector3 from, engine::Vector3 to, Action onEnd, engine::Color colour);
    // The caller has raised the board's AddBall and AddBallTime; the landing adds the moves.
    void ShowAddBallEffectPool(engine::Vector3 from, engine::Vector3 to, std::shared_ptr<engine::Sprite> sprite,
                               int addNum);
    void PlayShowPropFreeEffect(float x, float y, int itemId);
    void ShowJavelinMoveEffect(engine::Vector3 from, engine::Vector3 to, float seconds, Action onEnd);
    // Posts "FightSceneScoreChange" with the score; the popup returns itself.
    EliminateScore* ShowScoreText(int score, float x, float y);

    // --- kept by the caller ---------------------------------------------------
    engine::GameObject* ShowLavaTrailEffect(float x, float y);
    engine::GameObject* ShowElfCoverEffect(float x, float y);
    engine::GameObject* ShowEnergyRocketEffect(float x, float y);
    engine::GameObject* ShowBallSelectEffect(float x, float y);
    // Returns every aim highlight still out, then places one.
    engine::GameObject* AimBallEffectSetPosition(float x, float y, float z);
    void HideAllBallSelectEffect();
    void CancelAimBallEffect();
    void ResetAllEffect();

    // Hands the effect back to its pool after `seconds`, calling onEnd first.
    void DelayRecycle(engine::GameObject* effect, float seconds, Action onEnd);

    static constexpr const char* kScoreChangeEvent = "FightSceneScoreChange";
    static constexpr const char* kPropFreeState = "VRK_anm_dj_zd";
    static constexpr int kBoomCap = 6;
    static constexpr float kBoomWindow = 0.5f;

    // Binding order, and the pools the caller keeps (left alone by the reset).
    struct PoolSlot {
        const char* name;
        PoolRef EffectAnimation::*field;
        bool kept;
    };
    static const std::vector<PoolSlot>& BindOrder();
    bool bound() const { return m_bound; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    void EnsureBound() {
        if (!m_bound) Bind();
    }
    // An active effect of the pool (an empty stand-in when its asset is missing);
    // activate false: not woken yet, for the caller to set up first.
    engine::GameObject* Take(const PoolRef& pool, bool activate = true);
    engine::GameObject* MakeStandIn(ObjectPool* pool);
    bool IsStandIn(const ObjectPool* pool) const;
    engine::Transform* Child(engine::GameObject* effect, const std::string& name, const PoolRef& pool);
    void ReportMissing(const PoolRef& pool, const std::string& what);
    engine::GameObject* Placed(const PoolRef& pool, float x, float y);
    engine::GameObject* Burst(const PoolRef& pool, float x, float y, float seconds);
    engine::GameObject* BurstInPool(const PoolRef& pool, float x, float y, float seconds);
    // The random arc of the spark flights from where the effect is to the target; returns its time.
    float FlyRandomArc(engine::GameObject* effect, engine::Vector3 target, float maxBow);
    void LandAddBall(engine::Vector3 to, int addNum);
    void EndTimedEffects(const PoolSlot& slot);

    bool m_bound = false;
    std::vector<const ObjectPool*> m_standInPools;
    std::set<std::string> m_reported;
};

}  // namespace game
