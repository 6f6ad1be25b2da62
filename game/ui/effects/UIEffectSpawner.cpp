/*
 * Takes effects and common reward objects from the pool, places them, and arranges how the effects
 * go back. Spawn has two ways back: the skeletal effect returns when its animation's completion
 * callback runs, while every other path leaves it to ParticleAutoRemoveOnFinish. The reward
 * objects share one route, SpawnPlaced and then PlaceOnPopLayer, and carry no automatic return
 * here. The skeleton helpers do nothing for a null pointer, or answer 0 for a duration.
 */
#include "game/ui/effects/UIEffectSpawner.h"

#include "engine/core/GameObject.h"
#include "game/balls/effects/particles/ParticleAutoRemoveOnFinish.h"
#include "game/balls/effects/texts/FlyingCoin.h"
#include "game/balls/effects/texts/PopTxtCell.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

engine::Transform* UIEffectSpawner::Spawn(const std::string& path, engine::Transform* parent, engine::Vector3 position,
                                          float scale) {
    engine::Transform* fx = PoolRegistry::Spawn<engine::Transform>(path, 1, 5);
    if (!fx) return nullptr;
    fx->SetParent(parent, true);
    if (path == szPurInRowUnlock) {
        fx->SetLocalPosition(position);
        fx->SetLocalScale({scale, scale, scale});
        auto* graphic = fx->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
        if (!graphic) return fx;
        graphic->Initialize(false);
        // The callback can run long after this call, so it holds a Ref, which it tests before use,
        // instead of the raw pointer.
        engine::Ref<engine::Transform> self(fx);
        auto entry = graphic->state().SetAnimation(0, "1", false);
        if (entry) {
            // Shared with the callback so that one spawn gives the object back once, even if
            // Complete fires again.
            auto done = std::make_shared<bool>(false);
            entry->Complete = [self, done](engine::TrackEntry*) {
                if (*done || !self) return;
                *done = true;
                PoolRegistry::Despawn<engine::Transform>(self.get());
            };
        }
        return fx;
    }
    if (path == szJinBGlow) {
        // This glow takes the position in world space; the other effects take it relative to their
        // parent. Its second child, if there is one, is switched off.
        fx->SetPosition(position);
        if (fx->childCount() > 1) fx->GetChild(1)->gameObject()->SetActive(false);
    } else {
        fx->SetLocalPosition(position);
    }
    fx->gameObject()->GetOrAddComponent<ParticleAutoRemoveOnFinish>()->Init(scale);
    return fx;
}

void CommonUiSpawner::PlaceOnPopLayer(engine::Transform* t) {
    if (!t) return;
    // Parent first: the zero position and scale 1 set below are then relative to the pop layer.
    t->SetParent(UILayers::s_popPanel.get(), true);
    t->SetPosition({});
    t->SetLocalPosition({});
    TransformUIHelper::SetUniformScale(t, 1);
    t->gameObject()->SetActive(true);
}

namespace {
// T must be a component with a transform. An empty result from the pool is passed on unplaced, so
// callers test for null.
template <class T> T* SpawnPlaced(const char* path, int baseMin, int baseMax) {
    T* item = PoolRegistry::Spawn<T>(path, baseMin, baseMax);
    if (item) CommonUiSpawner::PlaceOnPopLayer(item->transform());
    return item;
}
}  // namespace

RewardItemCell* CommonUiSpawner::SpawnRewardItemCell() {
    RewardItemCell* cell = SpawnPlaced<RewardItemCell>(szRewardItemCell, 1, 9);
    if (cell) cell->ResetForNewUser();  // nothing of its last user's look carries over
    return cell;
}
PopTxtCell* CommonUiSpawner::SpawnPopTxtCell() { return SpawnPlaced<PopTxtCell>(szPopTxtCell, 1, 3); }
FlyingCoin* CommonUiSpawner::SpawnFlyingCoin() { return SpawnPlaced<FlyingCoin>(szFlyingCoin, 1, 12); }

void SkeletonAnimUtils::PlayAnimation(engine::SkeletonAnimation* anim, const std::string& name, bool loop, int track) {
    if (anim) anim->state().SetAnimation(track, name, loop);
}

void SkeletonAnimUtils::PlayAnimation(engine::SkeletonGraphic* graphic, const std::string& name, bool loop) {
    if (graphic) graphic->state().SetAnimation(0, name, loop);
}

void SkeletonAnimUtils::SetSkin(engine::SkeletonGraphic* graphic, const std::string& skin) {
    if (graphic) graphic->skeleton().SetSkin(skin);
}

float SkeletonAnimUtils::GetAnimationDuration(engine::SkeletonAnimation* anim, const std::string& name) {
    return anim ? anim->GetAnimationDuration(name) : 0.0f;
}

}  // namespace game
