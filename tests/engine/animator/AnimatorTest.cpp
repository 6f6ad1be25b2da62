#include "engine/animator/AnimationBindings.h"
#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The interface kit binds "alpha" to its own colours; here a plain recorder stands in.
struct AlphaProbe : public Component {
    ENGINE_COMPONENT(AlphaProbe)
public:
    float alpha = -1;
};

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static bool bound = [] {
            AnimationBindings::Register("alpha", [](GameObject* go, float v) {
                auto* p = go->GetComponent<AlphaProbe>();
                if (p) p->alpha = v;
                return p != nullptr;
            });
            return true;
        }();
        (void)bound;
    }
    Animator* Make() {
        auto* go = GameObject::Create("Effect");
        auto* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(go->transform(), false);
        probe = icon->AddComponent<AlphaProbe>();
        auto* a = go->AddComponent<Animator>();
        a->controllerPath = "animator/Coin";
        a->Rebind();  // read the controller now that the path is set
        return a;
    }
    AlphaProbe* probe = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, PlaysAStateAndReportsItsClip) {
    Animator* a = Make();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("CoinIdle"));  // the default state
    a->Play("VRK_anm_dj_zd", 0);
    auto clips = a->runtimeAnimatorController()->animationClips();
    ASSERT_EQ(clips.size(), 2u);  // the missing clip is left out
    EXPECT_FLOAT_EQ(clips[1]->length, 1.0f);
    Frames(5, 0.05f);  // 0.25 s at state speed 2 = 0.5 s into the clip
    Transform* t = a->transform();
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-5f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
    EXPECT_FALSE(info.loop);
    Frames(20, 0.05f);  // played once: holds the end
    EXPECT_NEAR(t->localPosition().y, 2.0f, 1e-5f);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, WrapModeLoopAndSharedClips) {
    Animator* a = Make();
    Frames(25, 0.1f);  // 2.5 s of a 2 s loop
    EXPECT_NEAR(a->transform()->localRotationZ(), 90.0f, 1e-3f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().loop);
    // The clip is the shared asset: setting it to play once holds every user at the end.
    a->runtimeAnimatorController()->animationClips()[0]->wrapMode = WrapMode::Once;
    Frames(1, 0.1f);
    EXPECT_NEAR(a->transform()->localRotationZ(), 360.0f, 1e-3f);
    a->runtimeAnimatorController()->animationClips()[0]->wrapMode = WrapMode::Loop;
}

TEST_F(AnimatorTest, DisabledHoldsAndUnknownOrMissingStatesAreSafe) {
    Animator* a = Make();
    a->Play("VRK_anm_dj_zd");
    a->SetEnabled(false);
    Frames(5, 0.05f);
    EXPECT_NEAR(a->transform()->localScale().x, 0.0f, 1e-5f);
    a->SetEnabled(true);
    a->Play("Nope");
    a->Play("Nope");
    int warnings = 0;
    for (auto& l : Log::Captured())
        if (l.find("no state \"Nope\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("VRK_anm_dj_zd"));
    a->Play("Broken");  // its clip is missing: length 0, over at once
    EXPECT_TRUE(LogContains("animator/Animations/Nope"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().length, 0.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    // Clips listed directly make one state each; a missing controller file falls back to them.
    auto* go = GameObject::Create("Coin");
    auto* b = go->AddComponent<Animator>();
    b->clips = {"animator/Animations/Spin"};
    b->controllerPath = "animator/Missing";
    b->Rebind();
    EXPECT_TRUE(b->HasState("Spin"));
}
