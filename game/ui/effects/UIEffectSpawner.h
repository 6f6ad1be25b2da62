#pragma once
// Pooled UI effects under a parent: particle effects that take themselves back
// when they end, and the skeletal pass-unlock effect that goes back when its
// animation "1" completes. The three common objects of the reward flows come
// placed on the pop layer. Null-safe calls into the skeletal runtime.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace game {

class RewardItemCell;
class PopTxtCell;
class FlyingCoin;

class UIEffectSpawner {
public:
    static constexpr const char* szPurInRowUnlock = "Effect/perfab/ParticleEffects/SpineEffect/PurInRowUnlock";
    static constexpr const char* szJinBGlow = "Effect/perfab/ParticleEffects/JinB_glwo_UI";
    static constexpr const char* szWpgx = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";

    // The effect's root transform; nothing (logged by the pool loader) for a missing asset.
    static engine::Transform* Spawn(const std::string& path, engine::Transform* parent, engine::Vector3 position,
                                    float scale);
};

class CommonUiSpawner {
public:
    static constexpr const char* szRewardItemCell = "Prefabs/CommonPrefabs/RewardItemCell";
    static constexpr const char* szPopTxtCell = "Prefabs/CommonPrefabs/PopTxtCell";
    static constexpr const char* szFlyingCoin = "Prefabs/CommonPrefabs/FlyingCoin";

    static RewardItemCell* SpawnRewardItemCell();
    static PopTxtCell* SpawnPopTxtCell();
    static FlyingCoin* SpawnFlyingCoin();
    // Under the pop layer, at zero, scale 1, active.
    static void PlaceOnPopLayer(engine::Transform* t);
};

class SkeletonAnimUtils {
public:
    static void PlayAnimation(engine::SkeletonAnimation* anim, const std::string& name, bool loop, int track);
    static void PlayAnimation(engine::SkeletonGraphic* graphic, const std::string& name, bool loop);
    static void SetSkin(engine::SkeletonGraphic* graphic, const std::string& skin);
    // 0 for a name the skeleton does not have.
    static float GetAnimationDuration(engine::SkeletonAnimation* anim, const std::string& name);
};

}  // namespace game
