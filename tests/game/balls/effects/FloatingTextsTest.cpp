// Score popups, coin texts, flying coins, text tips and "+n" texts: what they
// show, how long they live and where they go at the end.

#include <gtest/gtest.h>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/balls/effects/texts/FlyingCoin.h"
#include "game/balls/effects/texts/PopTxtCell.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/balls/effects/texts/TxtFlyAnima.h"
#include "game/framework/ObjectPool.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

// Takes each floating text or coin through its whole life, from a pool, a prefab or a bare object,
// and compares what it shows just before and just after the moments that matter. Run moves the
// simulated time on and its steps add up within a test, so changing one step shifts every later
// check. Pooled objects end inactive and can be used again, while the tip and the plus text are
// destroyed, which a Ref to them shows by turning false.
class FloatingTextsTest : public game::testing::EffectsTest {};

// The steps add up to 0.3, 0.66 and 0.74 s, so the popup must still be active at 0.66 s and back
// in its pool at 0.74 s.
TEST_F(FloatingTextsTest, AScorePopupGrowsFadesAndIsBackInItsPoolAfterSevenTenths) {
    auto* pool = GameObject::Create("Scores")->AddComponent<ObjectPool>();
    pool->PrefabPath = "Prefabs/Effect/BallEliminateScore";
    GameObject* go = pool->GetObject();
    ASSERT_NE(go, nullptr);
    auto* score = go->GetComponent<EliminateScore>();
    score->Show(120);
    EXPECT_EQ(score->Txt_score->text(), "120");
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero());
    score->Txt_score->SetText("+3");  // the add-ball popup relabels it at once
    // Taken before the first step, so the rise is measured from where the popup starts.
    const float y = go->transform()->localPosition().y;
    Run(0.3f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(score->canvasGroup->alpha(), 1);
    Run(0.36f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_GT(go->transform()->localPosition().y, y + 5);
    EXPECT_LT(score->canvasGroup->alpha(), 0.5f);
    Run(0.08f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    // Going back to the pool leaves the last label on the popup; it does not return to "120".
    EXPECT_EQ(score->Txt_score->text(), "+3");
}

TEST_F(FloatingTextsTest, OneCoinTextPopsAndGoesAtOnceATenCoinOneRisesFirst) {
    auto* cell = PoolRegistry::Spawn<PopTxtCell>(PopTxtCell::kPath, 1, 3);
    ASSERT_NE(cell, nullptr);
    GameObject* text = cell->mCoinTxt->gameObject();
    EXPECT_FALSE(text->activeSelf()) << "hidden when made";
    cell->PlayPopCoinAni({1, 2, 0}, 50, 1, 0.1f);
    EXPECT_EQ(cell->mCoinTxt->text(), "+50");
    EXPECT_TRUE(text->activeSelf());
    // The text stands 0.6 world units below the point passed in: 2 - 0.6 = 1.4.
    EXPECT_NEAR(text->transform()->position().y, 1.4f, 1e-4);
    const float startY = text->transform()->localPosition().y;
    Run(0.06f);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    EXPECT_FALSE(text->activeSelf());
    // The text is back at its starting height, so a cell used again does not creep upwards.
    EXPECT_NEAR(text->transform()->localPosition().y, startY, 1e-3);

    // Ten coins 0.1 s apart: t = 0.45 s; rises 100 in 0.9 s, fades out by 1.35 s.
    auto* ten = PoolRegistry::Spawn<PopTxtCell>(PopTxtCell::kPath, 1, 3);
    // The 0.45 s is half of the nine gaps between ten coins: 9 * 0.1 / 2. The rise takes two such
    // spans and the end comes after three.
    ten->PlayPopCoinAni({0, 0, 0}, 500, 10, 0.1f);
    const float tenY = ten->mCoinTxt->transform()->localPosition().y;
    Run(0.9f);
    EXPECT_NEAR(ten->mCoinTxt->transform()->localPosition().y, tenY + 100, 1);
    // Still opaque at the top of the rise: the fade only follows it.
    EXPECT_NEAR(ten->mCoinTxt->color().a, 1, 0.01f);
    Run(0.4f);
    EXPECT_TRUE(ten->gameObject()->activeSelf());
    // The checks at 1.3 s and 1.4 s enclose the end at 1.35 s.
    Run(0.1f);
    EXPECT_FALSE(ten->gameObject()->activeSelf());
    EXPECT_NEAR(ten->mCoinTxt->transform()->localPosition().y, tenY, 1e-3);
}

TEST_F(FloatingTextsTest, ACoinFliesToItsTargetCallsBackAndIdlesOnlyWhileShown) {
    auto* coin = PoolRegistry::Spawn<FlyingCoin>(FlyingCoin::kPath, 1, 12);
    // A second coin on the same flight, whose image is hidden on the way, to compare with the
    // first.
    auto* hidden = PoolRegistry::Spawn<FlyingCoin>(FlyingCoin::kPath, 1, 12);
    ASSERT_TRUE(coin && hidden);
    int arrived = 0;
    // The returned 1.1 s is the length of the whole flight. The checks at 1.04 s and 1.14 s lie on
    // either side of it, so the callback may not come early.
    EXPECT_FLOAT_EQ(coin->PlayCoinImgAni({0, 0, 0}, {3, 4, 0}, [&] { ++arrived; }), 1.1f);
    hidden->PlayCoinImgAni({0, 0, 0}, {3, 4, 0}, {});
    // Right after the call the coin may already be off its start, but by no more than 0.6 units.
    EXPECT_LE(coin->transform()->position().magnitude(), 0.6f + 1e-4f);
    Run(0.5f);
    hidden->mCoinImg->gameObject()->SetActive(false);
    Run(0.54f);
    EXPECT_EQ(coin->mCoinAnimator->GetCurrentAnimatorStateInfo().name, FlyingCoin::kIdleState);
    EXPECT_NE(hidden->mCoinAnimator->GetCurrentAnimatorStateInfo().name, FlyingCoin::kIdleState);
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    Run(0.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(coin->transform()->localScale().x, 0.8f, 0.01f);
}

TEST_F(FloatingTextsTest, ATipFadesInDriftsAndIsGoneAfterOneAndAHalfSeconds) {
    GameObject* go = engine::Resources::Instantiate(PopTxtTip::kPath);
    auto* tip = go->GetComponent<PopTxtTip>();
    tip->SetTipTxt("Combo x3");
    tip->SetMoveY(150);
    tip->SetTipColor(engine::Color(1, 0.8f, 0, 1));
    engine::Ref<GameObject> ref(go);
    Frame();
    Run(0.2f);
    EXPECT_EQ(tip->TipTxt->text(), "Combo x3");
    EXPECT_NEAR(tip->TipTxt->color().a, 1, 0.05f);
    // The fade changes the alpha only; the green of the colour set above stays at 0.8.
    EXPECT_NEAR(tip->TipTxt->color().g, 0.8f, 1e-4);
    Run(1.1f);
    EXPECT_NEAR(tip->TipTxt->transform()->localPosition().y, 150, 3);
    // Now 1.44 s of steps after the first frame, and 1.54 s after the next one, on either side of
    // the tip's end.
    Run(0.14f);
    EXPECT_TRUE(ref);
    Run(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(FloatingTextsTest, PlusTextsQueueTheirStepsAndTheDoubleOneEndsItself) {
    GameObject* go = GameObject::CreateUI("Fly");
    go->AddComponent<engine::Text>();
    auto* fly = go->AddComponent<TxtFlyAnima>();
    engine::Ref<GameObject> ref(go);
    fly->ShowUpAnimation(3);
    fly->DoubleTxt(6, true);
    // The label and the green colour change within the call itself; only the movement waits its
    // turn behind the fade in.
    EXPECT_EQ(fly->m_Txt->text(), "+6");
    EXPECT_EQ(fly->m_Txt->color(), engine::Color(0, 1, 0, 1));
    Run(0.2f);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-3) << "the pop waits for the fade in";
    Run(0.16f);
    EXPECT_GT(go->transform()->localScale().x, 1.1f);
    Run(1.1f);
    EXPECT_TRUE(ref);
    Run(0.1f);
    EXPECT_FALSE(ref);
}

}  // namespace
