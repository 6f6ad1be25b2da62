// The level preview's booster guide of level 3, on the preview's own fixture.

#include <gtest/gtest.h>

#include "game/fight/LevelPreviewFixture.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideClickMask.h"

namespace {

using game::GuidanceUIPanel;

TEST_F(LevelPreviewTest, ThePreviewGuidePointsAtItsBoosterAndItsTouchSelectsIt) {
    Open(3);
    Run(1.0f);  // the preview's show ends; it asks for its guide
    auto* overlay = game::PanelMgr::Instance().GetPanel<GuidanceUIPanel>();
    ASSERT_NE(overlay, nullptr);
    game::GuideClickMask* view = overlay->clickGuide();
    ASSERT_NE(view, nullptr);
    engine::Transform* booster = Preview()->GetSkillBut(20001);
    EXPECT_EQ(view->skillBut.get(), booster);
    EXPECT_EQ(view->ImgLightMask->AsRect()->sizeDelta(), (engine::Vector2{0, 0}));  // all dark but the booster
    EXPECT_EQ(view->ButClick->AsRect()->sizeDelta(), booster->AsRect()->size() * 1.2f);
    EXPECT_LT((view->ButClick->position() - booster->position()).magnitude(), 0.01f);
    EXPECT_EQ(Chosen(Row()).find("20001"), std::string::npos);

    Press(view->ButClick.get());
    EXPECT_NE(Chosen(Row()).find("20001"), std::string::npos);  // as if the player had pressed it
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<GuidanceUIPanel>(), nullptr);
    EXPECT_TRUE(game::PlayerDataHub::IsGuidanceDone(3));
}

}  // namespace
