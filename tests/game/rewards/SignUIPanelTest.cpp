// The daily sign-in popup on the panel fixture (fixed clock, 2026-01-01 UTC):
// the cells of a first sign-in, a claim through the reward popup, a new cycle
// after day 7, a skipped day, a missing row, a refused claim, a double tap and
// a day with more rewards than the cell holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MetaPanelFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/SignUIPanel.h"

using game::PlayerDataHub;
using game::SignUIPanel;

namespace {

constexpr int64_t kStart = 1767225600;
constexpr int64_t kDay = 86400;

class SignTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // Day 2 has two rewards, day 3 a timed one of 90 minutes, day 5 four; day 6 is missing.
        SetRemoteTable("SignModel", R"({"OpenLevel":1,"RewardList":[
            {"Day":1,"ItemGroup":[{"ItemID":88888,"ItemValue":100}]},
            {"Day":2,"ItemGroup":[{"ItemID":88888,"ItemValue":50},{"ItemID":10001,"ItemValue":1}]},
            {"Day":3,"ItemGroup":[{"ItemID":30002,"ItemValue":90}]},
            {"Day":4,"ItemGroup":[{"ItemID":10002,"ItemValue":2}]},
            {"Day":5,"ItemGroup":[{"ItemID":88888,"ItemValue":5},{"ItemID":10001,"ItemValue":1},
                                  {"ItemID":10002,"ItemValue":1},{"ItemID":10003,"ItemValue":1}]},
            {"Day":7,"ItemGroup":[{"ItemID":88888,"ItemValue":700}]}]})");
        PlayerDataHub::InitSignIn();
        game::TimeFormatUtil::serverTimestamp = kStart + 3600;
    }
    // As the queue opens it: after its test, which starts a new cycle after day 7.
    SignUIPanel* Open() {
        closes = 0;
        PlayerDataHub::CanSignInToday();
        auto* p = game::PanelMgr::Instance().ShowPop<SignUIPanel>({std::function<void()>([this] { ++closes; })});
        Play(0.5f);  // past the opening punch, which the buttons wait for
        return p;
    }
    static engine::Transform* Cell(SignUIPanel* p, int day) { return p->m_mapRewardTrans.at(day).get(); }
    static std::string Label(SignUIPanel* p, int day) {
        return Cell(p, day)->Find("TxtDay")->gameObject()->GetComponent<engine::Text>()->text();
    }
    static bool Got(SignUIPanel* p, int day) { return Cell(p, day)->Find("ImgGot")->gameObject()->activeSelf(); }
    static engine::Transform* Icon(SignUIPanel* p, int day, int i) {
        return Cell(p, day)->Find("Rewards/ImgIcon_" + std::to_string(i));
    }
    static std::string Amount(SignUIPanel* p, int day, int i) {
        return Icon(p, day, i)->Find("TxtNum")->gameObject()->GetComponent<engine::Text>()->text();
    }
    static bool Glows(SignUIPanel* p, int day) {
        return Cell(p, day)->childCount() > 0 &&
               Cell(p, day)->GetChild(0)->name().find("Ef_backGlow_Ui") != std::string::npos;
    }
    static int Coins() {
        const game::TimedItemData* coins = game::ItemManager::Instance().GetItemData(88888);
        return coins ? coins->Num : 0;
    }
    int closes = 0;
};

TEST_F(SignTest, AFirstSignInGlowsOnDayOneAndAClaimHandsItsRewardOut) {
    SignUIPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Glows(p, 1));
    EXPECT_FALSE(Glows(p, 2));
    EXPECT_EQ(Label(p, 1), "Today");
    EXPECT_EQ(Label(p, 2), "Day 2");
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Got(p, day)) << day;
    EXPECT_EQ(Amount(p, 1, 1), "100");
    // Later days: icons without amounts; two of them at 0.7.
    EXPECT_EQ(Amount(p, 2, 1), "");
    EXPECT_EQ(Amount(p, 2, 2), "");
    EXPECT_FLOAT_EQ(Icon(p, 2, 1)->localScale().x, 0.7f);
    EXPECT_FALSE(Icon(p, 2, 3)->gameObject()->activeSelf());
    EXPECT_EQ(Icon(p, 1, 1)->gameObject()->GetComponent<engine::Image>()->sprite(),
              "Sprites/ResAtlas/ItemAtlas/88888_2");

    const int before = Coins();
    p->Claim();
    EXPECT_TRUE(Got(p, 1));
    EXPECT_EQ(Label(p, 1), "Day 1");
    EXPECT_EQ(PopupSource(), "SignIn");
    p->Claim();  // a second tap while the reward popup is up
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 1);
    ClaimPopup();
    Play(1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<SignUIPanel>(), nullptr);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(PlayerDataHub::CanSignInToday());
}

TEST_F(SignTest, CyclesSkippedDaysAndTimedAmounts) {
    // Day 7 signed yesterday: a new cycle, all cells unsigned, day 1 claimable.
    PlayerDataHub::m_SignData->m_nSignedDay = 7;
    PlayerDataHub::m_SignData->m_lLastSignDay = kStart - kDay;
    SignUIPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 0);
    EXPECT_TRUE(Glows(p, 1));
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Got(p, day)) << day;
    p->Close();
    Play(1.0f);

    // Day 2 signed three days ago: the next sign-in is day 3, whose 90 minutes read 1h30m.
    PlayerDataHub::m_SignData->m_nSignedDay = 2;
    PlayerDataHub::m_SignData->m_lLastSignDay = kStart - 3 * kDay;
    p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Got(p, 2));
    EXPECT_TRUE(Glows(p, 3));
    EXPECT_EQ(Amount(p, 3, 1), "1h30m");
    EXPECT_FLOAT_EQ(Icon(p, 2, 1)->localScale().x, 0.8f);  // signed, with amounts
    EXPECT_EQ(Amount(p, 2, 1), "50");
}

TEST_F(SignTest, WithoutARowOrWhenRefusedTheClaimClosesWithoutReward) {
    struct Case {
        const char* name;
        int signedDays;
        int64_t lastSign;
    };
    const Case cases[] = {
        {"day 6 has no row", 5, kStart - kDay},
        {"already signed today", 1, kStart + 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataHub::m_SignData->m_nSignedDay = c.signedDays;
        PlayerDataHub::m_SignData->m_lLastSignDay = c.lastSign;
        SignUIPanel* p = Open();
        ASSERT_NE(p, nullptr);
        const int before = Coins();
        p->Claim();
        p->Claim();
        Play(1.0f);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
        EXPECT_EQ(game::PanelMgr::Instance().GetPanel<SignUIPanel>(), nullptr);
        EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, c.signedDays);  // the day is not lost
        EXPECT_EQ(Coins(), before);
    }
}

TEST_F(SignTest, ADayWithMoreRewardsThanIconsShowsThreeAndHandsOutAll) {
    PlayerDataHub::m_SignData->m_nSignedDay = 4;
    PlayerDataHub::m_SignData->m_lLastSignDay = kStart - kDay;
    SignUIPanel* p = Open();
    ASSERT_NE(p, nullptr);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Icon(p, 5, i)->gameObject()->activeSelf()) << i;
    auto* layout = Cell(p, 5)->Find("Rewards")->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(layout->spacing(), -120);
    p->Claim();
    ASSERT_NE(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().size(), 4u);
}

}  // namespace
