// Particle effects that take themselves away when their systems are done.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/balls/effects/particles/ParticleAutoRemoveOnFinish.h"

using namespace game;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Checks how the remover works out an effect's running time from its particle systems, and what
// becomes of the effect when that time is up. The systems must be set up and parented before Init,
// since the time is read right after it. With AutoRecycle off the effect is destroyed, while a
// pooled one is deactivated and put back. A time of -1 stands for an effect that stays.
class ParticleAutoRemoveTest : public game::testing::EffectsTest {
protected:
    // Returns the system so that a caller can go on in the same expression, to reparent it or
    // switch off its emission.
    static ParticleSystem* System(GameObject* go, float duration, bool loop, float delay, float lifetime) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.loop = loop;
        ps->main.startDelay = delay;
        ps->main.startLifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticleAutoRemoveTest, ALoopingSystemStaysAndAFinishedOneIsRemovedAfterItsTime) {
    // Duration 1 s after a delay of 0.2 s, particles of 0.5 s: gone at 1.2 s.
    GameObject* once = GameObject::Create("Once");
    System(once, 1, false, 0.2f, 0.5f);
    GameObject* child = GameObject::Create("Spark");
    child->transform()->SetParent(once->transform(), false);
    System(child, 0.3f, false, 0, 0.6f);
    auto* remover = once->AddComponent<ParticleAutoRemoveOnFinish>();
    remover->AutoRecycle = false;
    remover->Init(1.5f);
    // The longest system decides: 0.2 + 1 = 1.2 s. Its particles' 0.5 s are not added on top, and
    // the child is done by 0.3 + 0.6 = 0.9 s at the latest.
    EXPECT_FLOAT_EQ(remover->time, 1.2f);
    EXPECT_EQ(remover->particleSystems.size(), 2u);
    // Init's argument also scales the child systems.
    EXPECT_FLOAT_EQ(child->transform()->localScale().x, 1.5f);
    EXPECT_TRUE(once->GetComponent<ParticleSystem>()->isPlaying());
    engine::Ref<GameObject> ref(once);
    Run(1.16f);
    EXPECT_TRUE(ref);
    Run(0.08f);
    EXPECT_FALSE(ref);

    // One looping system keeps the effect for good; so does having no emitting system.
    GameObject* looping = GameObject::Create("Loop");
    System(looping, 1, false, 0, 0.5f);
    // The loop sits on a child only, which is enough to keep the whole effect.
    System(GameObject::Create("Inner"), 1, true, 0, 1)->transform()->SetParent(looping->transform(), false);
    auto* keep = looping->AddComponent<ParticleAutoRemoveOnFinish>();
    keep->AutoRecycle = false;
    keep->Init(1);
    EXPECT_EQ(keep->time, -1);
    GameObject* silent = GameObject::Create("Silent");
    System(silent, 1, false, 0, 1)->emission.enabled = false;
    silent->AddComponent<ParticleAutoRemoveOnFinish>()->Init(1);
    Run(5);
    EXPECT_FALSE(looping->IsDestroying());
    EXPECT_FALSE(silent->IsDestroying());
}

TEST_F(ParticleAutoRemoveTest, ARecycledEffectGoesBackToItsRegistryPoolOnlyAfterItsLastStart) {
    const std::string path = "Prefabs/Effect/WhiteBoom";  // systems of 0.6 s
    engine::Transform* fx = PoolRegistry::Spawn<engine::Transform>(path, 1, 5);
    ASSERT_NE(fx, nullptr);
    auto* remover = fx->gameObject()->GetOrAddComponent<ParticleAutoRemoveOnFinish>();
    // Before Init the time holds the lowest float, which differs from the -1 of an effect that
    // stays.
    EXPECT_EQ(remover->time, std::numeric_limits<float>::lowest());
    remover->Init(1);
    EXPECT_NEAR(remover->time, 0.6f, 1e-5);
    Run(0.4f);
    remover->Init(1);  // started again: the first removal is off
    // Now 0.8 s after the first Init, past its 0.6 s, but only 0.4 s after the second. The next
    // step makes that 0.7 s, and the effect goes.
    Run(0.4f);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    Run(0.3f);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->parent(), PoolRegistry::Find(path)->parent());
}

}  // namespace
