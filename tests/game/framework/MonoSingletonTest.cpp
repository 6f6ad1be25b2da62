/*
 * Checks where a MonoSingleton gets its instance: from a component already in the scene, from an
 * object that bears the class name, or from a new object. Instance() searches or creates, while
 * bCheckExist() only reports. The live object counts tell which of these happened, so the tests
 * need a fixture that starts without leftover objects. Scene changes and destruction are looked at
 * only after a Frame has run.
 */
#include "game/framework/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/FrameworkFixture.h"

namespace game {

// Declared with its namespace, to show the object is named without it.
class QualifiedManager : public MonoSingleton<QualifiedManager> {
    ENGINE_COMPONENT(game::QualifiedManager)
};

namespace {

class AudioManager : public MonoSingleton<AudioManager> {
    ENGINE_COMPONENT(AudioManager)
public:
    void OnInit() override { ++inits; }
    int inits = 0;
};

using MonoSingletonTest = game::testing::FrameworkTest;

TEST_F(MonoSingletonTest, CreatesOneObjectNamedAfterTheClassThatSurvivesSceneLoads) {
    EXPECT_FALSE(AudioManager::bCheckExist());
    EXPECT_EQ(engine::Engine::Get().LiveObjectCount(), 0u);  // bCheckExist made nothing

    AudioManager& a = AudioManager::Instance();
    EXPECT_EQ(a.gameObject()->name(), "AudioManager");
    EXPECT_EQ(&AudioManager::Instance(), &a);
    EXPECT_TRUE(AudioManager::bCheckExist());
    EXPECT_EQ(a.inits, 0);  // OnInit is the start-up's call

    // An ordinary object would end with the old scene. The same address and a count of one
    // afterwards show that the instance was carried over, not made again.
    engine::SceneManager::CreateEmptyScene("Next");
    Frame(0.02f);
    ASSERT_TRUE(AudioManager::bCheckExist());
    EXPECT_EQ(&AudioManager::Instance(), &a);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);

    EXPECT_EQ(QualifiedManager::Instance().gameObject()->name(), "QualifiedManager");
}

TEST_F(MonoSingletonTest, AdoptsTheObjectAlreadyNamedAfterTheClass) {
    engine::GameObject* existing = engine::GameObject::Create("AudioManager");
    AudioManager& a = AudioManager::Instance();
    EXPECT_EQ(a.gameObject(), existing);
    // The component went onto the existing object; a second object of that name would make this 2.
    EXPECT_EQ(engine::Engine::Get().LiveObjectCount(), 1u);
}

TEST_F(MonoSingletonTest, FindsPlacedComponentsFirstFoundWinsAndNothingIsCreated) {
    auto* first = engine::GameObject::Create("GameUI")->AddComponent<AudioManager>();
    engine::GameObject::Create("Other")->AddComponent<AudioManager>();
    // Neither object bears the class name, so the match is by component type.
    EXPECT_EQ(&AudioManager::Instance(), first);
    EXPECT_EQ(engine::Engine::Get().LiveObjectCount(), 2u);
    EXPECT_EQ(engine::GameObject::Find("AudioManager"), nullptr);

    // Placed in a scene, it is not marked to survive: it ends with its scene
    // and the next call makes a new one.
    engine::SceneManager::CreateEmptyScene("Next");
    Frame(0.02f);
    EXPECT_FALSE(AudioManager::bCheckExist());
    AudioManager& fresh = AudioManager::Instance();
    EXPECT_EQ(fresh.gameObject()->name(), "AudioManager");
}

TEST_F(MonoSingletonTest, DestroyedInstanceIsReplacedOnTheNextCall) {
    AudioManager& a = AudioManager::Instance();
    engine::Destroy(a.gameObject());
    Frame(0.02f);
    // The dead instance must read as missing, or the next Instance() would hand out a stale
    // reference.
    EXPECT_FALSE(AudioManager::bCheckExist());
    EXPECT_TRUE(AudioManager::Instance().gameObject() != nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
}

}  // namespace
}  // namespace game
