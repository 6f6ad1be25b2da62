/*
 * Instantiates one effect prefab twice and checks that its particle, collider and skeleton
 * settings arrive, then that the copies stay independent. The second copy is moved away, both run
 * for some frames, and the first is destroyed while the other continues.
 */
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace engine;

// An effect prefab's fields reach its components, and copies run on their own.
TEST_F(EngineTest, EffectPrefabSetsUpItsComponents) {
    GameObject* fx = Resources::Instantiate("particles/Effect");
    ASSERT_NE(fx, nullptr);
    auto systems = fx->GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_FLOAT_EQ(ParticleSystem::FinishTime(systems), 1.5f);  // the spark outlasts the root's 1.2
    EXPECT_TRUE(systems[0]->main.startColor.twoColors);
    EXPECT_TRUE(systems[0]->isPlaying());  // plays on awake

    auto* circle = fx->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 0.27f);
    EXPECT_TRUE(circle->isTrigger());
    // The point lies 0.3 from the origin, beyond the radius of 0.27, so a hit needs more than the
    // radius to be applied.
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}), circle);

    auto* spine = fx->GetComponent<SkeletonAnimation>();
    ASSERT_NE(spine, nullptr);
    ASSERT_TRUE(spine->state().GetCurrent(0));
    EXPECT_EQ(spine->state().GetCurrent(0)->animationName(), "idle");

    GameObject* second = Resources::Instantiate("particles/Effect");
    second->transform()->SetPosition({5, 0});
    Frames(10, 0.05f);
    EXPECT_GT(systems[0]->particleCount(), 0);
    // The same spot relative to the copy, 5 + 0.3, so its collider must have followed the move.
    EXPECT_EQ(Physics2D::OverlapPoint({5.3f, 0}), second->GetComponent<CircleCollider2D>());
    Destroy(fx);
    // Queried without a frame in between: destruction has to take effect on physics at once.
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}), nullptr);
    Frames(10, 0.05f);  // the copy goes on alone
    EXPECT_GT(second->GetComponent<ParticleSystem>()->particleCount(), 0);
}
