// The race's track page, panels and entry button on the package's own prefabs.

#include <gtest/gtest.h>

#include "RaceScreenFixture.h"
#include "engine/ui/Text.h"
#include "game/events/venomrace/SelectLevelRacePlayerInfo.h"
#include "game/events/venomrace/VenomRaceButton.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/events/venomrace/VenomRaceSignUp.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/startup/GameController.h"
#include "game/startup/LiveEventHooks.h"

using game::VenomRacePage;
using game::VenomRacePanel;

namespace {

std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
std::string TextAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? TextOf(t->gameObject()->GetComponent<engine::Text>()) : "<none>";
}

TEST(VenomRacePageRules, AvatarsPerStageStoneBreaksAndBackground) {
    // The avatars shown for stages 0 to 6 with 8 finishers. At stage 7 the number of finishers
    // itself is returned, 5 in the next check, and stages outside 0 to 7 give 0.
    const int shown[] = {20, 17, 14, 12, 10, 9, 6};
    for (int stage = 0; stage < 7; ++stage) EXPECT_EQ(VenomRacePage::GetShownAvatarCount(stage, 8), shown[stage]);
    EXPECT_EQ(VenomRacePage::GetShownAvatarCount(7, 5), 5);
    EXPECT_EQ(VenomRacePage::GetShownAvatarCount(-1, 5), 0);
    EXPECT_EQ(VenomRacePage::GetShownAvatarCount(8, 5), 0);

    EXPECT_FALSE(VenomRacePage::StoneBreakFor(1)) << "the start stone never breaks";
    for (int stage = 2; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        auto broken = VenomRacePage::StoneBreakFor(stage);
        ASSERT_TRUE(broken);
        // The stone that breaks is the one just left: reaching stage 4 breaks stone 3 with the
        // animation named "3".
        EXPECT_EQ(broken->first, stage - 1);
        EXPECT_EQ(broken->second, std::to_string(stage - 1)) << "each stone plays its own number";
    }
    // The height-to-width ratio is compared with that of 720 x 1280: 2400 / 1080 = 2.22 against
    // 1.78 gives 1.25. For 1536 x 2048 the same sum gives 0.75, but the scale never goes below 1.
    EXPECT_FLOAT_EQ(VenomRacePage::BackgroundScale(1080, 2400), 1.25f);
    EXPECT_FLOAT_EQ(VenomRacePage::BackgroundScale(720, 1280), 1.0f);
    EXPECT_FLOAT_EQ(VenomRacePage::BackgroundScale(1536, 2048), 1.0f);
}

class VenomRaceScreensTest : public RaceScreenTest {};

TEST_F(VenomRaceScreensTest, SignUpCountsToTheFullFieldThenTheTapJoins) {
    VenomRacePanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The panel sets up its parts in its first frames, so they have to run before anything is read
    // from it.
    Frames(2);
    engine::GameObject* close = game::modules::DialogBase::GetCloseButton(panel->gameObject());
    EXPECT_FALSE(close->activeSelf()) << "no way out before the sign-up";
    auto* signUp = panel->venomRaceSignUp.get();
    ASSERT_NE(signUp, nullptr);
    EXPECT_FALSE(panel->venomRacePage->gameObject()->activeSelf());
    Tap(signUp->Go_SignUp.get());
    EXPECT_FALSE(State().isJoin) << "a tap during the animation does nothing";
    // Long enough for the count to reach 100. Only then is the tap armed, and the same tap that
    // was ignored above now joins.
    Seconds(4.5f);
    EXPECT_EQ(TextOf(signUp->Text_PersonCount.get()), "100/100");
    EXPECT_TRUE(signUp->IsTapArmed());
    Tap(signUp->Go_SignUp.get());
    EXPECT_TRUE(State().isJoin);
    EXPECT_EQ(State().endTime, kNow + 86400);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(panel->venomRacePage->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(panel->venomRacePage->Text_Level.get()), "0/7");
    // Stage 0 fills all 20 slots, the player's own slot 0 included.
    EXPECT_EQ(ActiveSlots(panel->venomRacePage.get()), 20);
}

TEST_F(VenomRaceScreensTest, WonLevelMovesOneStoneAndSeventeenRemain) {
    JoinAt(0);
    // Parks stage 0 as the level flow does. The win below then has a stage to restore and to move
    // on from.
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    int closed = 0;
    // With true the win counts for the race, so the manager opens the panel itself; the test only
    // looks it up.
    Race().OnMainLineLevelWon(pop, true, [&] { ++closed; });
    VenomRacePanel* panel = CurrentPanel();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    VenomRacePage* page = panel->venomRacePage.get();
    EXPECT_EQ(page->headFrames[0]->name(), "Head0");
    // Looks twice: after 1 s the jump must still be running, after 5 s in all it must be over.
    Seconds(1.0f);
    EXPECT_TRUE(page->IsAnimating());
    Seconds(4.0f);
    EXPECT_FALSE(page->IsAnimating());
    EXPECT_EQ(State().currentLevel, 1);
    EXPECT_EQ(TextOf(page->Text_Level.get()), "1/7");
    // The 80 is the second of the stage counts JoinAt() made for 8 finishers: the players left
    // after one won stage.
    EXPECT_EQ(TextOf(page->Text_Players.get()), "80/100");
    EXPECT_EQ(analytics->back(), "VenomRaceStage=1");
    const auto& robots = State().venomRaceRobotDatas;
    // Stage 1 shows 17 avatars: the player in slot 0 and rivals 1 to 16. Their places are written
    // to the record; the three who dropped out, 17 to 19, keep 0, 0.
    for (int i = 1; i <= 16; ++i) EXPECT_TRUE(robots[i].posX != 0 || robots[i].posY != 0) << i;
    for (int i = 17; i < 20; ++i) EXPECT_TRUE(robots[i].posX == 0 && robots[i].posY == 0) << i;
    EXPECT_TRUE(panel->Go_ClickClose->activeSelf());
    Tap(panel->Go_ClickClose.get());
    // The second tap comes before the panel has gone. The callback must not run again, or the
    // level flow would go on twice.
    Tap(panel->Go_ClickClose.get());
    EXPECT_EQ(closed, 1) << "the level flow goes on once";

    // Opened again from the home page: the 17 stand where they were placed.
    Seconds(1.0f);
    VenomRacePanel* again = OpenPanel();
    Frames(2);
    EXPECT_EQ(ActiveSlots(again->venomRacePage.get()), 17);
    engine::Transform* slot5 = again->venomRacePage->headFrames[5]->transform();
    // The position is cut to a whole number for the comparison with the place kept in the record.
    EXPECT_EQ(static_cast<int>(slot5->localPosition().x), robots[5].posX);
}

TEST_F(VenomRaceScreensTest, LastStoneBreaksAtTheFinishAndTheClaimPaysOnce) {
    JoinAt(6, 4);
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    Race().OnMainLineLevelWon(pop, true, nullptr);
    VenomRacePanel* panel = CurrentPanel();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    VenomRacePage* page = panel->venomRacePage.get();
    // Still the six avatars of stage 6, although only 4 players will finish. The number of
    // finishers counts from stage 7 on.
    EXPECT_EQ(ActiveSlots(page), 6);
    // Timed to catch the last stone while its animation is still on the track; after a longer wait
    // there might be nothing left to look at.
    Seconds(2.2f);
    auto* lastStone = page->AnimStones[6].get();
    ASSERT_NE(lastStone, nullptr);
    auto track = lastStone->state().GetCurrent(0);
    ASSERT_NE(track, nullptr) << "the last stone breaks";
    EXPECT_EQ(track->animationName(), "6");
    // The track can carry a name that the stone's data does not have, so the animation behind the
    // name is checked too.
    EXPECT_NE(track->animation(), nullptr) << "an animation the stone has";
    EXPECT_EQ(State().currentLevel, 7);
    EXPECT_EQ(TextOf(page->Text_Level.get()), "7/7");
    game::VenomRaceWin* win = panel->venomRaceWin.get();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    // 10000 coins shared by 4 finishers.
    EXPECT_EQ(TextOf(win->Text_CoinAmount.get()), "2500");
    int shownHeads = 0;
    for (auto& f : win->headFrames) shownHeads += f && f->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownHeads, 4);
    EXPECT_EQ(TextOf(win->Text_Win_Desc.get()), "4 players share 10000 coins!");
    // The claim is not armed as soon as the view opens, so a tap made too early would do nothing.
    Seconds(3.0f);
    ASSERT_TRUE(win->IsClaimArmed());
    const int32_t coins = Count(88888);
    Tap(win->gameObject());
    Frames(2);
    // A second tap while the first claim is being handled. The coin count at the end shows that it
    // paid nothing: the total grows by 2500, not 5000.
    Tap(win->gameObject());
    EXPECT_EQ(analytics->back(), "VenomRace=4");
    auto* popup = game::RewardClaimPanel::Current();
    ASSERT_NE(popup, nullptr);
    Seconds(2.0f);
    // The popup's own tap helper, which needs the class name because RaceScreenTest has a Tap() of
    // its own.
    RewardPopupTest::Tap(popup);
    Seconds(4.0f);
    EXPECT_EQ(Count(88888), coins + 2500) << "paid once";
    EXPECT_TRUE(State().isEnd);
    EXPECT_FALSE(Race().IsEntranceVisible(true));
}

TEST_F(VenomRaceScreensTest, LostLevelEliminatesThePlayerAndTheTapCloses) {
    JoinAt(2);
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    int closed = 0;
    // The panel is opened while a stage is parked and no win was reported, and the page plays that
    // as a loss.
    Race().OpenRacePanel(pop, [&] { ++closed; });
    VenomRacePanel* panel = CurrentPanel();
    ASSERT_NE(panel, nullptr);
    Seconds(5.0f);
    VenomRacePage* page = panel->venomRacePage.get();
    EXPECT_TRUE(page->Img_Fail->gameObject()->activeSelf());
    EXPECT_FALSE(page->Img_BoxBg->gameObject()->activeSelf());
    EXPECT_EQ(LogCount("失败回调"), 1);
    engine::GameObject* player = page->headFrames[0].get();
    // The avatar is the second child of the slot. It is renamed to the slot's number, so it is
    // found by its place and not by its name.
    EXPECT_EQ(player->transform()->GetChild(1)->name(), "0") << "the avatar widget takes its slot number";
    EXPECT_FLOAT_EQ(player->transform()->GetChild(1)->localPosition().y, -200) << "the player fell";
    EXPECT_FALSE(player->transform()->Find("DieEffect")->gameObject()->activeSelf()) << "the effect is over";
    // The loss was applied to the record while the page was showing it, so the page plays on from
    // the old race while the manager already holds the next one.
    EXPECT_FALSE(State().isJoin) << "the record is a newly drawn, unjoined race";
    EXPECT_TRUE(Race().IsEntranceVisible(true));
    // After a loss the whole page takes the tap, where a won stage has its own object for closing.
    Tap(page->gameObject());
    EXPECT_EQ(closed, 1);
}

TEST_F(VenomRaceScreensTest, DeadlinePassedShowsTheFailedTrackAndAFinishedRaceStillClaims) {
    JoinAt(7, 10);
    // Exactly the deadline set at the sign-up, the first second at which the race no longer runs.
    clock->SetSeconds(kNow + 86400);
    VenomRacePanel* panel = OpenPanel();
    Frames(2);
    EXPECT_TRUE(panel->venomRacePage->Img_Fail->gameObject()->activeSelf());
    EXPECT_FALSE(State().isJoin) << "reset at once";
    // The page resets the record on opening, so the win view has to work with the values read
    // before that: 10 finishers, 10000 / 10 = 1000 coins each. Read from the manager now, they
    // would belong to the new race.
    ASSERT_TRUE(panel->venomRaceWin->gameObject()->activeSelf()) << "the win view opens from the record read";
    EXPECT_EQ(TextOf(panel->venomRaceWin->Text_CoinAmount.get()), "1000");
    int shownHeads = 0;
    for (auto& f : panel->venomRaceWin->headFrames) shownHeads += f && f->gameObject()->activeSelf() ? 1 : 0;
    // With 10 finishers the view shows six heads, while the 4 finishers of the claim test each got
    // one.
    EXPECT_EQ(shownHeads, 6);
}

TEST_F(VenomRaceScreensTest, LauncherTextsAndPlayFollowTheWindow) {
    struct Case {
        const char* name;
        int64_t end;
        const char* button;
        const char* describe;
        bool leadsToRace;
    };
    const Case cases[] = {
        {"open", kNow + kWeek, "Play", "Race 99 rivals", true},
        {"window closed", kNow - 10, "OK", "The race is over", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Race().Config() = Config(1, kNow - kWeek, c.end);
        int done = 0;
        auto* launcher = game::VenomRaceLauncherPanel::Open(pop, [&] { ++done; });
        ASSERT_NE(launcher, nullptr);
        Frames(2);
        EXPECT_EQ(TextAt(launcher->transform(), "Frame/content/PlayButton/Text"), c.button);
        // rfind() with position 0 only tests whether the text starts this way, so the rest of the
        // sentence is left open.
        EXPECT_EQ(TextAt(launcher->transform(), "Frame/content/describe").rfind(c.describe, 0), 0u);
        Tap(launcher->Btn_Play.get());
        Seconds(1.0f);
        EXPECT_EQ(CurrentPanel() != nullptr, c.leadsToRace);
        // When the tap leads on to the race the callback stays pending, because the player is not
        // done yet. With "OK" the launcher is the end of it and the callback runs.
        EXPECT_EQ(done, c.leadsToRace ? 0 : 1);
        // The next case asks again whether a race panel is open, so this one has to go, and the
        // frames after it let the removal take effect.
        if (VenomRacePanel* p = CurrentPanel()) engine::Destroy(p->gameObject());
        Frames(2);
    }
}

TEST_F(VenomRaceScreensTest, ButtonCountsToTheActivityEndThenToThePlayersDeadline) {
    Race().Config() = Config(1, kNow - kWeek, kNow + 3 * 86400);
    engine::GameObject* go = game::VenomRaceHome::ShowEntryButton(pop);
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<game::VenomRaceButton>();
    Frames(2);
    // Before the sign-up the button counts down to the end of the activity, 259200 s away. Once
    // the player has joined, the personal deadline of 86400 s takes its place.
    EXPECT_EQ(button->TimeRemaining, 3 * 86400);
    EXPECT_EQ(TextOf(button->TimeText.get()), game::TimeFormatUtil::FormatRemainingTime(3 * 86400));
    ASSERT_TRUE(Race().SignUp());
    button->RefreshTime();
    EXPECT_EQ(button->TimeRemaining, 86400);
    clock->SetSeconds(kNow + 86400);
    button->RefreshTime();
    EXPECT_EQ(TextOf(button->TimeText.get()), "End");

    game::UIEventDispatcher::Instance().Dispatch(game::UIEventIds::HotAirBalloonExpChange, game::EventArgs::Of(3));
    engine::Transform* exp = go->transform()->Find("ExpText");
    ASSERT_NE(exp, nullptr);
    EXPECT_TRUE(exp->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(exp->gameObject()->GetComponent<engine::Text>()), "+3");
    Seconds(2.2f);
    EXPECT_FALSE(exp->gameObject()->activeSelf());
}

TEST_F(VenomRaceScreensTest, RankingRowsAndTheirErrors) {
    // The row is built by hand with the names the component looks for, spelling included. The
    // component is added last, so its children are already there when it needs them.
    engine::GameObject* row = engine::GameObject::CreateUI("Row");
    row->transform()->SetParent(pop, false);
    engine::GameObject* ranks = Child(row->transform(), "Rankings");
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* r = Child(ranks->transform(), "Rank" + std::to_string(i));
        r->AddComponent<engine::Image>();
        if (i == 4) Child(r->transform(), "ranking titel")->AddComponent<engine::Text>();
    }
    for (const char* name : {"ImgBgOther", "ImgBgMy"}) Child(row->transform(), name)->AddComponent<engine::Image>();
    for (const char* name : {"Txt_Score", "Txt_Username"}) Child(row->transform(), name)->AddComponent<engine::Text>();
    auto* info = row->AddComponent<game::SelectLevelRacePlayerInfo>();
    game::RaceRankEntry entry;
    entry.userId = "someone";
    entry.nickName = "Ann";
    entry.progress = 12;
    entry.maxProgress = 20;
    // Places 0 to 3 have an image each, and the last image serves the places after them with the
    // number written on it. Place 7 therefore shows image 4 and the text "8", counted from 1.
    info->SetWeeklyRaceData(7, entry);
    EXPECT_TRUE(info->Img_rankings[4]->gameObject()->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(info->Img_rankings[i]->gameObject()->activeSelf());
    EXPECT_EQ(TextAt(info->Img_rankings[4]->transform(), "ranking titel"), "8");
    EXPECT_TRUE(info->ImgBgOther->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(info->Txt_Score.get()), "12");

    // Here the place comes first and the type last. Type 2 writes the score with its maximum,
    // 12/20, where the weekly row shows 12 alone.
    info->SetData(1, entry, 2);
    EXPECT_EQ(TextOf(info->Txt_Score.get()), "12/20");
    EXPECT_TRUE(info->Img_rankings[1]->gameObject()->activeSelf());
    // Place 5 is past the last of the five images. Unlike the weekly call, this one does not fall
    // back to image 4: it logs both numbers and leaves the row as it was.
    info->SetData(5, entry, 2);
    EXPECT_EQ(LogCount("type: 2"), 1);
    EXPECT_EQ(LogCount("rankingIndex: 5"), 1);
    EXPECT_TRUE(info->Img_rankings[1]->gameObject()->activeSelf()) << "unchanged";
}

TEST_F(VenomRaceScreensTest, StoneTipShowsTheRuleAndAMissingTipIsLogged) {
    JoinAt(0);
    VenomRacePanel* panel = OpenPanel();
    Frames(2);
    VenomRacePage* page = panel->venomRacePage.get();
    engine::Transform* catcher = page->transform()->Find("StoneTipCatcher");
    ASSERT_NE(catcher, nullptr);
    ASSERT_EQ(catcher->childCount(), 8);
    Tap(catcher->GetChild(3)->gameObject());
    ASSERT_NE(page->StoneTips.get(), nullptr);
    EXPECT_EQ(TextAt(page->StoneTips->transform(), "Text"), "Win a new level to jump to the next stone.");
    // A tap on the catcher itself, beside the stones, puts the tip away. The tip is only hidden,
    // so the page still holds it.
    Tap(catcher->gameObject());
    EXPECT_FALSE(page->StoneTips->activeSelf());

    // A new page is needed because the first already has its tip loaded and would not ask for the
    // prefab again.
    VenomRacePanel* second = OpenPanel();
    Frames(2);
    // Takes away the places resources are loaded from and then what is already loaded, so the tip
    // cannot be found. The page must log that and go on.
    engine::Resources::SetRoots({});
    engine::Resources::ResetForTests();
    second->venomRacePage->ShowStoneTip(second->venomRacePage->Stones[1].get());
    EXPECT_EQ(LogCount("无法加载预制体"), 1);
}

TEST_F(VenomRaceScreensTest, HomePopupOpensTheLauncherOncePerRunAfterAWin) {
    struct Case {
        const char* name;
        bool fromWin, joined;
        bool opens;
    };
    const Case cases[] = {
        {"home from a win, offered", true, false, true},
        {"home without a win", false, false, false},
        {"already joined", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening is limited to once per run, so each case starts a new run with an unjoined
        // record. Otherwise the first case would keep the later ones from opening, whatever their
        // own conditions.
        game::VenomRaceHome::ResetForTests();
        State() = game::PlayerVenomRaceData{};
        if (c.joined) {
            ASSERT_TRUE(Race().SignUp());
        }
        game::GameController::bHomeFromWin = c.fromWin;
        int done = 0;
        EXPECT_EQ(game::VenomRaceHome::TryShowLauncherPopup(pop, [&] { ++done; }), c.opens);
        EXPECT_EQ(done, c.opens ? 0 : 1) << "the queue goes on at once when nothing opens";
        if (c.opens) {
            // The refusal must run the callback too, since the queue waits for it: done goes from
            // 0 to 1 here.
            EXPECT_FALSE(game::VenomRaceHome::TryShowLauncherPopup(pop, [&] { ++done; })) << "once per run";
            EXPECT_EQ(done, 1);
        }
        for (engine::Transform* t : pop->children()) engine::Destroy(t->gameObject());
        Frames(2);
    }
    // This flag is static and no fixture code shown here resets it, so it is put back for the
    // tests that follow.
    game::GameController::bHomeFromWin = false;
}

}  // namespace

TEST_F(VenomRaceScreensTest, WithoutTheHotUpdateTheAppsCopyMakesTheRaceReady) {
    // Undoes the mounting done in SetUp(), and the ready flag set there by hand is cleared below.
    // The race has to become ready through the real package path.
    engine::AssetPackages::ResetForTests();
    engine::AssetPackages::Initialize();
    Race().HotUpdateIsReady = false;
    // Listening has to start before CheckPackage(), or the report that the package is ready could
    // come with nobody there to set the flag.
    Race().OnSingletonInit();  // listens for the package, as at start-up
    Race().CheckPackage();
    // Until() runs frames until the condition holds; a result of 0 or more means that it did.
    EXPECT_GE(Until([] { return Race().HotUpdateIsReady; }), 0.0f) << "the shipped copy never became ready";
    auto package = engine::AssetPackages::GetPackage(game::VenomRaceManager::kPackageName);
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(package->DownloadCompleted());
    EXPECT_NE(OpenPanel(), nullptr) << "the race panel loads from the app's copy";
}
