// The level's panels on a level in play: the pause panel's warnings and
// retry, the revive offers, the doubling tip, the win chest and the way on,
// and the fail panel's costs, retries and carousel.

#include <gtest/gtest.h>

#include "LevelPanelFixture.h"
#include "game//GameLayerServices.h"
#include "game/board/GameLayer.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/levelpanels/FailLevelPanel.h"
#include "game/levelpanels/PausePanel.h"
#include "game/levelpanels/RevivePanel.h"
#include "game/levelpanels/WinLevelPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/SkillItemIds.h"

namespace game::testing {
namespace {

// With the threshold at 0 endless energy is off, so a loss costs a heart and the panels have a
// heart to warn about.
constexpr const char* kHearts = R"({"appConfig":{"UseEndlessEnergyModel":0}})";
// With 50 a player who has passed few levels has endless energy: no heart is at stake and the
// heart warnings are left out.
constexpr const char* kEndless = R"({"appConfig":{"UseEndlessEnergyModel":50}})";

// Opens one panel at a time on a level entered through the fixture, then drives it with taps and
// simulated time. SetTables comes before Enter and Pop in these tests, because the pages and costs
// follow the tables.
class LevelPanelsTest : public LevelPanelTest {
protected:
    // Shows the panel by its registered key and casts it to T. The result is null if the manager
    // returns nothing or a panel of another type, so check it before use.
    template <class T> T* Pop(BasePanel::Args args = {}) {
        auto* p = dynamic_cast<T*>(PanelMgr::Instance().ShowPopByName(PanelMgr::KeyOf<T>(), std::move(args)));
        Run(0.4f);  // started and past the opening punch
        return p;
    }
    // The click runs inside a frame, as a tap's does (a panel closed by it goes at the frame's end).
    static void Tap(engine::Transform* t) {
        // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
        // already recorded.
        ASSERT_TRUE(t);
        auto* button = t->gameObject()->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        // The callback holds a Ref and tests it, so the click is dropped if the button is gone by
        // the time the frame runs.
        engine::Engine::Get().scheduler().NextFrame(button, [ref = engine::Ref<engine::Button>(button)] {
            if (ref) ref->onClick().Invoke();
        });
        // This one frame runs the queued click. Anything the click animates or closes later needs
        // a further Run in the test.
        Frames(1);
    }
    static void Tap(engine::Component* c) {
        ASSERT_TRUE(c);
        Tap(c->transform());
    }
    // Puts a rocket rank at stake beside the heart. The tables come first so that the rocket is
    // open from level 0, then the data is loaded, and the rank is set last because it is written
    // into the loaded record.
    static void RocketAtTop() {
        SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0,"EnergyRocketOpenLevel":0}})");
        PlayerDataHub::LoadEnergyRocketData();
        PlayerDataHub::m_EnergyRocketData->RocketRank = PlayerDataHub::MaxRocketRank;
    }
};

// --- pause ------------------------------------------------------------------------------------

TEST_F(LevelPanelsTest, PauseRetryWithoutWarningsOpensTheFailPanelWhichReportsTheLossOnce) {
    // Endless energy and no rocket leave nothing to lose, hence zero warning pages and a retry
    // that goes straight to the fail panel.
    SetTables(kEndless);
    Enter(1);
    auto* pause = Pop<PausePanel>();
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->TotalPageIndex(), 0);
    Tap(pause->ExBtn_Retry.get());
    Run(0.3f);
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_TRUE(IsOpen("FailLevelPanel"));
    // The loss passes through two panels, pause and fail, yet must reach the statistics a single
    // time.
    EXPECT_EQ(Reports("LevelFailed"), 1);
}

// Covers both ways out of the warning window: confirming each page ends in the fail panel, closing
// the window returns to the level.
TEST_F(LevelPanelsTest, PauseWarningsAreConfirmedPageByPageAndTheirCloseResumes) {
    RocketAtTop();  // the heart and the rocket: two pages
    Enter(1);
    auto* pause = Pop<PausePanel>();
    ASSERT_TRUE(pause);
    ASSERT_EQ(pause->TotalPageIndex(), 2);
    EXPECT_FALSE(pause->FailTipArea_Panel->Find("WinInRowRoot"));
    // The warning window is part of the pause panel and stays hidden until a tap on Retry or Home
    // asks for it.
    EXPECT_FALSE(pause->Continue_Panel->activeSelf());
    Tap(pause->ExBtn_Retry.get());
    EXPECT_TRUE(pause->Continue_Panel->activeSelf());
    EXPECT_EQ(pause->Txt_Continue_title->text(), "Give up?");
    EXPECT_EQ(TextAt(pause->ExBtn_Continue->transform(), "Txt_Continue"), "Give up");
    EXPECT_EQ(TextAt(pause->FailTipArea_Panel.get(), "HeartRoot/TxtTip"), "You will lose a life!");
    EXPECT_EQ(TextAt(pause->FailTipArea_Panel.get(), "VenomRaceEnergyRocket/Image/TxtTip"),
              "You will lose your rocket rank!");

    Tap(pause->ExBtn_Continue.get());
    // The index changes with the tap, before the slide has finished, so it can be checked without
    // waiting.
    EXPECT_EQ(pause->CurPageIndex(), 1);
    Tap(pause->ExBtn_Continue.get());  // during the slide: dropped
    EXPECT_EQ(pause->CurPageIndex(), 1);
    Run(0.5f);
    // The pages sit side by side and m_VecScale.x is the width of one. Showing page 1 means that
    // the whole strip has moved left by one width.
    EXPECT_FLOAT_EQ(pause->FailTipArea_Panel->localPosition().x, -pause->m_VecScale.x);
    // Page 1 is the last of two, so this confirmation gives the level up instead of sliding on.
    Tap(pause->ExBtn_Continue.get());
    Run(0.3f);
    EXPECT_TRUE(IsOpen("FailLevelPanel"));

    // Again, closed from the warning window: the level goes on.
    PanelMgr::Instance().DestoryPanel("FailLevelPanel");
    Run(0.1f);
    pause = Pop<PausePanel>();
    // Home leads to the same warning window as Retry, and closing that window closes the whole
    // pause panel without booking a loss.
    Tap(pause->ExBtn_Home.get());
    Tap(pause->ExBtn_Continue_close.get());
    Run(0.3f);
    EXPECT_FALSE(IsOpen("PausePanel"));
    EXPECT_FALSE(IsOpen("FailLevelPanel"));
}

// --- revive -----------------------------------------------------------------------------------

TEST(RevivePanelRules, ExtraBallsGrowWithFailuresUpToTwentyFive) {
    // Each row is failures, the count from which help starts, and the expected balls. From that
    // count on every failure adds 5, up to 25: 8 failures with a start of 5 give (8 - 5 + 1) * 5 =
    // 20, while 30 would give 130 and is capped.
    const int cases[][3] = {{4, 5, 0}, {5, 5, 5}, {6, 5, 10}, {8, 5, 20}, {9, 5, 25}, {30, 5, 25}, {2, 2, 5}};
    for (const auto& c : cases) EXPECT_EQ(RevivePanel::ExtraBallsFor(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

// Follows one offer through two taps on the same button: the first finds no coins, the second
// finds enough. The panel has to survive the first for the second to work.
TEST_F(LevelPanelsTest, ReviveForCoinsUsesTheDefaultRowAndTheShopWhenShort) {
    SetTables(kEndless);
    // Adding the negative balance brings the coins to exactly zero, whatever the fixture gave.
    ItemManager::Instance().bAddItem(88888, -Coins(), "Test");
    Enter(1);
    // Watch starts recording before the panel opens, so an early or unwanted grant would show up
    // in the list too.
    auto& added = Watch("ReviveAddBall");
    auto* revive = Pop<RevivePanel>({int32_t(1)});
    ASSERT_TRUE(revive);
    EXPECT_EQ(revive->reviveConfig.amount, 800);
    EXPECT_EQ(TextAt(revive->ExBtn_play->transform(), "Container/Txt_RevivePrice"), "800");
    EXPECT_EQ(TextAt(revive->m_FailTipArea.get(), "ItemRoot/TxtTip"), "Get 3 balls+Rainbow Ball");
    EXPECT_TRUE(ActiveAt(revive->m_FailTipArea.get(), "ItemRoot/Img_Skill"));

    // Short of coins: the shop opens and the offer stays.
    Tap(revive->ExBtn_play.get());
    Run(0.2f);
    EXPECT_TRUE(IsOpen("ShopUIPanel"));
    EXPECT_TRUE(IsOpen("RevivePanel"));
    // No balls may be granted for a purchase that only led to the shop.
    EXPECT_TRUE(added.empty());
    PanelMgr::Instance().DestoryPanel("ShopUIPanel");

    // Adds the difference to 1000, so the balance is exactly 1000 and the price of 800 must leave
    // 200.
    ItemManager::Instance().bAddItem(88888, 1000 - Coins(), "Test");
    Tap(revive->ExBtn_play.get());
    Run(0.2f);
    EXPECT_EQ(Coins(), 200);
    ASSERT_EQ(added.size(), 1u);
    // The event is recorded as the number of balls, then the skill type. The type is looked up
    // from item 10004 so that the test does not depend on the enum's numbers.
    EXPECT_EQ(added[0], "3,skill" + std::to_string(static_cast<int>(SkillItemIds::GetSkillTypeByItemId(10004))));
    EXPECT_EQ(Board().reviveCount, 2);
    EXPECT_FALSE(IsOpen("RevivePanel"));
    EXPECT_EQ(Reports("GameRevive"), 1);
}

// Each round enters the level afresh, watches one video and then reopens the offer. The video must
// be gone from the second offer, whichever way the level was lost.
TEST_F(LevelPanelsTest, VideoRevivesCountTowardTheCapAutoFallOnesToo) {
    SetTables(kEndless);
    for (bool autoFall : {false, true}) {
        SCOPED_TRACE(autoFall ? "auto fall" : "out of balls");
        Enter(1);
        layer->level->levelInfo->AutoFall = autoFall;
        // Both the level's flag and the layer's failure state are set, so the revive takes the
        // auto fall path.
        layer->ScrollTweenFail = autoFall;
        auto* revive = Pop<RevivePanel>({int32_t(1)});
        ASSERT_TRUE(revive);
        EXPECT_TRUE(revive->m_AdArea->gameObject()->activeSelf());
        Tap(revive->m_AdBut.get());
        Run(0.2f);
        EXPECT_EQ(layer->adReviveTimes, 1);
        // The doubling tip follows only the revive for running out of balls. On an auto fall level
        // the video counts toward the cap without it.
        EXPECT_EQ(IsOpen("AdRebornTipUIPanel"), !autoFall);
        PanelMgr::Instance().DestoryPanel("AdRebornTipUIPanel");
        // Set again so that the second offer opens under the same kind of failure as the first.
        layer->ScrollTweenFail = autoFall;
        revive = Pop<RevivePanel>({int32_t(1)});
        EXPECT_FALSE(revive->m_AdArea->gameObject()->activeSelf());
        PanelMgr::Instance().DestoryPanel("RevivePanel");
        Run(0.1f);
    }
}

TEST_F(LevelPanelsTest, AVideoNotWatchedToTheEndGivesNothing) {
    SetTables(kEndless);
    Enter(1);
    // The fixture's video now ends without a reward. It is still requested, which the placement
    // list shows, but the success path must not run.
    videoWatched = false;
    auto& added = Watch("ReviveAddBall");
    auto* revive = Pop<RevivePanel>({int32_t(1)});
    Tap(revive->m_AdBut.get());
    Run(0.2f);
    EXPECT_EQ(placements, std::vector<std::string>{"Reborn To Add Ball"});
    // The offer stays open, so the player can still pay, try again or decline.
    EXPECT_TRUE(IsOpen("RevivePanel"));
    EXPECT_FALSE(IsOpen("AdRebornTipUIPanel"));
    // An unfinished video does not use up the cap either.
    EXPECT_EQ(layer->adReviveTimes, 0);
    EXPECT_TRUE(added.empty());
}

// The argument 2 is the number of balls the revive has already earned. Closing the tip grants just
// those, the video adds more balls and a skill.
TEST_F(LevelPanelsTest, TheDoublingTipGrantsOnce) {
    SetTables(kEndless);
    Enter(1);
    auto& added = Watch("ReviveAddBall");
    auto* tip = Pop<AdRebornTipUIPanel>({int32_t(2)});
    ASSERT_TRUE(tip);
    engine::Transform* bg = tip->ObjFrame->Find("ImgBg");
    // Close and play in one frame: one grant.
    engine::Engine::Get().scheduler().NextFrame(tip, [close = engine::Ref<engine::Transform>(bg->Find("ExBtn_close")),
                                                      play = engine::Ref<engine::Transform>(bg->Find("ExBtn_play"))] {
        // Both clicks run in one callback, before the closed panel is removed at the end of the
        // frame. The first one must therefore block the second by itself.
        close->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
        play->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    });
    Run(0.3f);
    // Close came first, so the plain grant wins: 2 balls and no skill.
    EXPECT_EQ(added, std::vector<std::string>{"2,skill0"});
    EXPECT_EQ(Reports("GameRevive"), 1);

    // Cleared so that the grant after the video is compared alone.
    added.clear();
    tip = Pop<AdRebornTipUIPanel>({int32_t(2)});
    Tap(tip->m_AdBut.get());
    Run(0.3f);
    const int javelin = static_cast<int>(SkillItemIds::GetSkillTypeByItemId(10001));
    // The video's grant is the 2 balls plus the doubling amount, with the skill of item 10001 in
    // the same event.
    EXPECT_EQ(added, std::vector<std::string>{std::to_string(2 + AdRebornTipUIPanel::GetDoubleRebornAddMove()) +
                                              ",skill" + std::to_string(javelin)});
}

TEST_F(LevelPanelsTest, DecliningWalksTheWarningsToTheFailPanel) {
    SetTables(kHearts);  // the heart page only
    Enter(1);
    auto* revive = Pop<RevivePanel>({int32_t(1)});
    // This panel counts its own offer as a page: offer plus heart warning gives 2. The pause panel
    // counts warnings only.
    ASSERT_EQ(revive->m_nTotalPageIndex(), 2);
    Tap(revive->ExBtn_close.get());
    EXPECT_EQ(revive->m_nCurPageIndex(), 1);
    EXPECT_EQ(TextAt(revive->m_Frame.get(), "ImgBg/Txt_title"), "Are you sure?");
    // Lets the slide to the warning page end before the second close.
    Run(0.5f);
    // On the last page closing means giving up, so it leads to the fail panel instead of another
    // page.
    Tap(revive->ExBtn_close.get());
    Run(0.3f);
    EXPECT_FALSE(IsOpen("RevivePanel"));
    EXPECT_TRUE(IsOpen("FailLevelPanel"));
}

// --- win --------------------------------------------------------------------------------------

TEST_F(LevelPanelsTest, TheChestLevelHoldsTheButtonsUntilTheChestPays) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0,"CloseLevelChest":false}})");
    // The chest takes nine levels, so winning level 9 fills it and the payout runs as the panel
    // opens.
    Enter(9);
    auto& retry = Watch("RetryGame");
    auto* win = Pop<WinLevelPanel>({false});
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->m_LevelChestModel);
    EXPECT_FALSE(win->m_bCanSkipAnima);
    // Tapped while the chest is still playing. The tap must be dropped, or the player would leave
    // before the reward is paid.
    Tap(win->Btn_Next.get());
    EXPECT_TRUE(retry.empty());
    Run(3.0f);
    EXPECT_TRUE(win->chestPaid());
    EXPECT_TRUE(RewardClaimPanel::Current());
    // The count starts over once the chest has paid.
    EXPECT_EQ(win->Txt_Progiress->text(), "0/9");
    // Clears the claim popup the payout opened, so that the next tap is about the win panel alone.
    RewardClaimPanel::ResetForTests();
    Tap(win->Btn_Next.get());
    Run(0.2f);
    // Next asks for the level after the one won: 9 + 1.
    EXPECT_EQ(retry, std::vector<std::string>{"10"});
}

// Level 5 opens on the old progress, 4 of 9, and animates to 5 of 9. Nothing is paid, so the
// animation may be skipped.
TEST_F(LevelPanelsTest, AnEarlierLevelMovesTheChestOneStep) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0,"CloseLevelChest":false}})");
    Enter(5);
    auto* win = Pop<WinLevelPanel>({false});
    EXPECT_EQ(win->Txt_Progiress->text(), "4/9");
    // The fill runs from 0 to 0.88 of the image rather than to 1. At 4 of 9 that is 0.88 * 4 / 9,
    // about 0.391.
    EXPECT_NEAR(win->Img_Progiress->fillAmount(), 0.88f * (1 - 5.0f / 9), 1e-4f);
    EXPECT_TRUE(win->m_bCanSkipAnima);
    Run(3.0f);
    EXPECT_EQ(win->Txt_Progiress->text(), "5/9");
    EXPECT_FALSE(win->chestPaid());

    // Switched off (the default) or repeated: no chest.
    PanelMgr::Instance().DestoryPanel("WinLevelPanel");
    Run(0.1f);
    // The tables still have the chest switched on, so it is the argument true, a repeated level,
    // that keeps it away.
    win = Pop<WinLevelPanel>({true});
    EXPECT_FALSE(win->m_LevelChestModel);
    EXPECT_FALSE(win->m_LevelChestArea->gameObject()->activeSelf());
}

// Leaving by Home closes the panel and makes a single interstitial request, not one for the tap
// and another for the closing.
TEST_F(LevelPanelsTest, HomeFromTheWinPanelAsksForOneInterstitial) {
    Enter(1);
    auto* win = Pop<WinLevelPanel>({false});
    ASSERT_TRUE(win);
    Tap(win->Btn_Home.get());
    Run(0.2f);
    EXPECT_EQ(InterstitialAdHelper::requests(), 1);
    EXPECT_FALSE(IsOpen("WinLevelPanel"));
}

// --- fail -------------------------------------------------------------------------------------

TEST_F(LevelPanelsTest, TheLossIsBookedOnOpening) {
    // One row for each kind of loss: failTime grows only on the newest level, and a heart is spent
    // unless energy is endless.
    struct Case {
        const char* name;
        const char* tables;
        int level;
        int failTime, energySpent;
        bool adGrey;
    };
    const Case cases[] = {
        {"newest level", kHearts, 1, 1, 1, false},
        {"another level", kHearts, 2, 0, 1, false},
        {"endless energy", kEndless, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTables(c.tables);
        // Refilled in each round, since the row before may have spent a heart.
        SetEnergy(5);
        Enter(c.level);
        // Zeroed after entering, so the value read later is what opening the panel added.
        layer->failTime = 0;
        auto* fail = Pop<FailLevelPanel>();
        ASSERT_TRUE(fail);
        EXPECT_EQ(layer->failTime, c.failTime);
        EXPECT_EQ(layer->lastPlayedLevel, c.level);
        EXPECT_EQ(EnergyManager::Instance().m_EnergyData().Energy, 5 - c.energySpent);
        EXPECT_EQ(fail->adOffered(), !c.adGrey);
        // rfind with position 0 can match only at the start, so this tests that the goal text
        // begins with "Clear".
        EXPECT_EQ(TextAt(fail->Img_bg->transform(), "Txt_goalDes").rfind("Clear", 0), 0u);
        PanelMgr::Instance().DestoryPanel("FailLevelPanel");
        Run(0.1f);
    }
}

// First a retry with no heart left, which leads to the refill popup, then one by video with hearts
// in hand.
TEST_F(LevelPanelsTest, RetriesNeedAHeartAndPutItAtStake) {
    SetTables(kHearts);
    SetEnergy(1);
    Enter(1);
    auto& retry = Watch("RetryGame");
    auto* fail = Pop<FailLevelPanel>();  // the loss spends the last heart
    ASSERT_EQ(EnergyManager::Instance().m_EnergyData().Energy, 0);
    EXPECT_FALSE(fail->adOffered());
    Tap(fail->ExBtn_paly.get());
    Run(0.2f);
    EXPECT_TRUE(IsOpen("BuyEnergyUIPanel"));
    // The fail panel waits under the refill popup, so the player can come back and retry.
    EXPECT_TRUE(IsOpen("FailLevelPanel"));
    EXPECT_TRUE(retry.empty());
    PanelMgr::Instance().DestoryPanel("BuyEnergyUIPanel");

    SetEnergy(3);
    // The energy was changed behind the panel's back, so the button is refreshed by hand.
    fail->RefreshAdButton();
    EXPECT_TRUE(fail->adOffered());
    Tap(fail->m_AdBut.get());
    Run(0.2f);
    EXPECT_EQ(placements, std::vector<std::string>{"Enter Level Preview Watch Ad"});
    EXPECT_EQ(retry, std::vector<std::string>{"1"});
    // Starting the retry marks the heart as at stake: if the game is killed in play, the next
    // start takes it.
    EXPECT_TRUE(EnergyManager::Instance().m_EnergyData().ForceMinus);
    ASSERT_TRUE(PlayerDataHub::m_SlectedItemToFight);
    ASSERT_EQ(PlayerDataHub::m_SlectedItemToFight->size(), 1u);
    // The video's reward is a single booster, marked free so that the player's own stock is not
    // used.
    EXPECT_TRUE(PlayerDataHub::m_SlectedItemToFight->front().FreeUse);
}

TEST_F(LevelPanelsTest, NoVideoIsOfferedOnceEveryBoosterIsChosen) {
    SetTables(kEndless);
    // Replaces the link to the booster row with a stub that reports no booster left to give.
    BoosterSelectorLink::Get().boostersLeft = [](engine::Transform*) { return 0; };
    Enter(1);
    auto* fail = Pop<FailLevelPanel>();
    EXPECT_FALSE(fail->adOffered());
    Tap(fail->m_AdBut.get());
    // Calls the handler directly as well, so the refusal is shown to hold in the handler and not
    // just in the button.
    fail->OnWatchAdClick();
    Run(0.2f);
    EXPECT_TRUE(placements.empty());
    EXPECT_TRUE(IsOpen("FailLevelPanel"));
}

TEST_F(LevelPanelsTest, TheFailPanelsBoosterRowIsTheStartPreviewsSelector) {
    SetTables(kEndless);
    // Must come before the panel opens, because the panel gets its booster row through this link.
    InstallGameLayerServices();  // the real selector behind the link
    Enter(1);
    auto* fail = Pop<FailLevelPanel>();
    ASSERT_TRUE(fail);
    auto* selector = fail->m_SelectSkillPanel->gameObject()->GetComponent<SelectSkillPanel>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->m_nLevel, 1);
    EXPECT_EQ(selector->m_listSkillBut.size(), 4u);
    EXPECT_TRUE(fail->adOffered());
    // Marks all four boosters as chosen by writing the map directly. No tap happens, so the
    // refresh below has to be called by hand.
    for (int32_t id : {20001, 20002, 20004, 20005}) selector->m_mapSelectSkillToFight[id] = true;
    fail->RefreshAdButton();
    EXPECT_FALSE(fail->adOffered()) << "every booster is chosen in the row: no video";
}

// Follows the four images by a model of their positions through five steps, then checks the jump
// alone on a hand-made layout.
TEST_F(LevelPanelsTest, TheCarouselComesBackAfterFourSteps) {
    SetTables(kEndless);
    Enter(1);
    auto* fail = Pop<FailLevelPanel>();
    ASSERT_TRUE(fail);
    EXPECT_DOUBLE_EQ(FailLevelPanel::MapValue(50), 1.0);
    EXPECT_DOUBLE_EQ(FailLevelPanel::MapValue(0), 0.5);
    // Looked at in the middle of each step's pause: every image has moved 50 to
    // the left and reached the scale of where it started; then the one past -50
    // jumps to 100 and all but the centre one go back to 0.5.
    float at[4] = {-50, 0, 50, 100};
    Run(1.25f - 0.38f);  // Pop ran 0.38 s of the first step
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        for (int i = 0; i < 4; ++i) {
            engine::Transform* image = fail->m_carousel[i].get();
            EXPECT_FLOAT_EQ(image->localPosition().x, at[i] - 50);
            EXPECT_NEAR(image->localScale().x, FailLevelPanel::MapValue(at[i]), 1e-5);
            // An image that would pass -50 reappears at 100, so each one runs through 100, 50, 0,
            // -50 and is back after four steps.
            at[i] = at[i] - 50 < -50 ? 100 : at[i] - 50;
        }
        // The model must be at its start again. The fifth step then checks that the real images
        // repeat the first one.
        if (step == 4) {
            EXPECT_TRUE(at[0] == -50 && at[1] == 0 && at[2] == 50 && at[3] == 100);
        }
        // A full step lasts 1.5 s, so each look falls at the same point of the next pause.
        if (step < 5) Run(1.5f);
    }
    // The jump at a step's end, on its own.
    PanelMgr::Instance().DestoryPanel("FailLevelPanel");
    Run(0.1f);
    fail = Pop<FailLevelPanel>();
    // Stops the running loop and the images' own moves, which would otherwise overwrite the
    // positions set below.
    engine::Tweens::Kill(fail);
    const float before[4] = {-100, -50, 0, 50}, after[4] = {100, -50, 0, 50};
    for (int i = 0; i < 4; ++i) {
        engine::Tweens::Kill(fail->m_carousel[i].get());
        fail->m_carousel[i]->SetLocalPosition({before[i], 0, 0});
        fail->m_carousel[i]->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
    // Read without running a frame, so only the immediate jump and rescale show, not the new
    // step's movement.
    fail->CarouselStep();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(fail->m_carousel[i]->localPosition().x, after[i]) << i;
        // The image at the centre keeps its 0.8 and shrinks during the move. The others are put
        // back to 0.5 at once.
        EXPECT_FLOAT_EQ(fail->m_carousel[i]->localScale().x, after[i] == 0 ? 0.8f : 0.5f) << i;
    }
}

}  // namespace
}  // namespace game::testing
