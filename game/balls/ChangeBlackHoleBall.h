#pragma once
// A black hole that opens and closes at every end of shot. Open, it swallows a
// landing hitter (one with a skill too); closed, the hitter stays and is matched.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/balls/BaseBall.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class ChangeBlackHoleBall : public BaseBall {
    ENGINE_COMPONENT(ChangeBlackHoleBall)
public:
    static constexpr const char* kOpen1 = "Ball_Sprite/Ef_BlackHole/open1";
    static constexpr const char* kOpen2 = "Ball_Sprite/Ef_BlackHole/open2";
    static constexpr const char* kClose = "Ball_Sprite/Ef_BlackHole/close";
    static constexpr const char* kStar = "Ball_Sprite/Ef_BlackHole/fx7_star";

    ChangeBlackHoleBall() = default;
    ChangeBlackHoleBall(const ChangeBlackHoleBall& o) : BaseBall(o) {}

    // specialParam 1: open, 2: closed; any other value (logged, naming the tile): open.
    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    // Shows Switch: the open glow, or the closed lid.
    void ChangeState();

    // Prefab and level name; true: the hole is open.
    bool Switch = true;

private:
    // The glows, lid and star are looked up once per ball, and the glows' fades
    // are held so a new state ends the last one without searching every tween
    // (a hole made in the state its glows show starts no fade).
    void FindParts();
    bool m_partsFound = false;
    engine::Ref<engine::ParticleSystem> m_glows[2];
    engine::Ref<engine::ParticleSystem> m_star;
    engine::Ref<engine::GameObject> m_lid;
    engine::Tween m_fades[2];
};

}  // namespace game
