// The settings page: the complaint address, the addresses that may leave the
// game, the hidden debug switch, the compensation request on the fake game
// server, the avatar and ids, the sound switch shared with the pause panel
// and the feedback page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/UILayers.h"
#include "game/home/FeedBackPanel.h"
#include "game/home/RepairAwards.h"
#include "game/home/SettingMusic.h"
#include "game/home/SettingsFixture.h"
#include "game/rewards/ItemManager.h"
#include "game/startup/HttpConfig.h"

using game::MainSettingUIPanel;

namespace {

// The first two tests run tables of inputs through static functions and need no page. The page
// tests open the settings page from its asset, tap its buttons and read the result from
// PlayerDataHub, the sprites and the recorded addresses. The compensation tests script the
// server's reply with Answer, send the request with Ask, and take the awards with ClaimRewards
// before comparing the coins, since coins arrive with the claim and not with the reply. The page's
// aboutusreturn flag is true while a request is under way, and the tests use it to know when one
// has ended.
TEST(ComplaintUrl, IsBuiltFromEncodedPartsWithThePortInTheAuthority) {
    using Env = game::ServerEnvironment;
    struct Case {
        const char* name;
        const char* address;
        Env env;
        const char* app;
        const char* userId;
        const char* expected;
    };
    const Case cases[] = {
        {"production", "https://api.example.com", Env::productionEnvironment, "Bubble", "u1",
         "https://api.example.com/complaint.html?hl=en&app=Bubble&uid=d-1&userId=u1&version=1.2.3"},
        {"test keeps the path", "https://api.example.com/game/", Env::testEnvironment, "Bubble", "u1",
         "https://api.example.com:8081/game/complaint.html?hl=en&app=Bubble&uid=d-1&userId=u1&version=1.2.3"},
        {"development replaces a port", "http://127.0.0.1:9000/v2", Env::developmentEnvironment, "Bubble", "u1",
         "http://127.0.0.1:8081/v2/complaint.html?hl=en&app=Bubble&uid=d-1&userId=u1&version=1.2.3"},
        {"spaces and ampersand", "https://a.b", Env::productionEnvironment, "Bubble Shooter & Co", "u=1",
         "https://a.b/complaint.html?hl=en&app=Bubble%20Shooter%20%26%20Co&uid=d-1&userId=u%3D1&version=1.2.3"},
        {"non-ASCII", "https://a.b", Env::productionEnvironment, "Blasen", "jürgen",
         "https://a.b/complaint.html?hl=en&app=Blasen&uid=d-1&userId=j%C3%BCrgen&version=1.2.3"},
        {"no server", "", Env::productionEnvironment, "Bubble", "u1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSettingUIPanel::ComplaintParts p{c.address, c.env, c.app, "d-1", c.userId, "1.2.3"};
        EXPECT_EQ(MainSettingUIPanel::BuildComplaintUrl(p), c.expected);
    }
}

TEST(FeedBackAddresses, OnlySafePagesAndAddressesAreAccepted) {
    // The same text is judged by three separate checks: as the name of a local page, as an address
    // for the web view and as an address for the URL opener.
    struct Case {
        const char* text;
        bool localOk, webOk, openerOk;
    };
    // A local page is a bare .html name, without folder, "..", or query. The web view takes https,
    // and http on the loopback address; the opener also takes http elsewhere and mailto. A line
    // break is refused by all three.
    const Case cases[] = {
        {"complaint.html", true, false, false},
        {"../complaint.html", false, false, false},
        {"pages/complaint.html", false, false, false},
        {"/etc/complaint.html", false, false, false},
        {"complaint.html?x=1", false, false, false},
        {"complaint.js", false, false, false},
        {"https://support.example.com/c.html?a=1", false, true, true},
        {"http://127.0.0.1:8081/c.html", false, true, true},
        {"http://support.example.com/c.html", false, false, true},
        {"mailto:help@example.com?subject=Hi", false, false, true},
        {"file:///etc/passwd", false, false, false},
        {"javascript:alert(1)", false, false, false},
        {"https://a.b/x y", false, true, false},  // the web view encodes the space; the opener takes none
        {"https://a.b/\n--option", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The checks return the reason for a refusal, so empty text means accepted.
        EXPECT_EQ(game::FeedBackPanel::LocalPageRefusal(c.text).empty(), c.localOk);
        EXPECT_EQ(game::FeedBackPanel::WebAddressRefusal(c.text).empty(), c.webOk);
        EXPECT_EQ(platform::UrlOpener::Refusal(c.text).empty(), c.openerOk);
    }
}

class SettingsPage : public SettingsTest {};

TEST_F(SettingsPage, TheHiddenSwitchNeedsBothExactCountsAndEnabledDebugTools) {
    const auto& config = game::SettingPageConfig::Get();
    // The tap counts come from the config, so the cases still fit when it changes. Each letter
    // stands for one tap on that side.
    const std::string left(static_cast<size_t>(config.debugTapsLeft), 'L');
    const std::string right(static_cast<size_t>(config.debugTapsRight), 'R');
    struct Case {
        std::string name, taps;
        bool tools, on;
    };
    // With 3 left and 2 right taps, for example, "interleaved" would be L R L L R: the totals are
    // right though the order is mixed, so it opens. "left overshoots first" would be L L L L R R
    // and stays closed. After an overshoot the counting starts over, so a later exact run still
    // opens it, and once only.
    const std::vector<Case> cases = {
        {"left then right", left + right, true, true},
        {"right then left", right + left, true, true},
        {"interleaved", "LR" + left.substr(1) + right.substr(1), true, true},
        {"left overshoots first", left + "L" + right, true, false},
        {"right overshoots first", right + "R" + left, true, false},
        {"one side short", left.substr(1) + right, true, false},
        {"overshoot resets, then exact", left + "L" + right + left + right, true, true},
        {"tools off", left + right, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored flag and the debug gate outlast a round, so both are set again before the
        // page opens.
        game::LocalSaveStore::Instance().Set(game::PlayerDataHub::IsDebugKey, false);
        game::DebugLog::SetDebugGate(true, c.tools);
        MainSettingUIPanel* page = OpenPage();
        ASSERT_NE(page, nullptr);
        int opened = 0;
        // Counts only events that carry true, which is the request to switch debug mode on.
        game::GameEventBus::Instance().AddListener(game::GameEvents::OpenDebugMode, [&opened](game::EventArgs& a) {
            if (a.GetOr<bool>(0, false)) ++opened;
        });
        for (char tap : c.taps) Click((tap == 'L' ? page->Exbtn_OpenDebug_1 : page->Exbtn_OpenDebug_2).get());
        EXPECT_EQ(opened, c.on ? 1 : 0);
        EXPECT_EQ(game::PlayerDataHub::IsDebugMode(), c.on);
        EXPECT_EQ(game::LocalSaveStore::Instance().Get(game::PlayerDataHub::IsDebugKey, false), c.on);
        // The listener holds a reference to the local counter, so it must be gone before this
        // round ends.
        game::GameEventBus::ResetForTests();
        // Removes the page at once, so the next round's taps reach a fresh page with its counts at
        // zero.
        engine::DestroyImmediate(page->gameObject());
    }
}

TEST_F(SettingsPage, BadStoredSettingsFallBackToSafeDefaults) {
    // Language numbers above and below the known ones and text that can't be parsed all have to
    // end in English.
    for (const char* stored : {R"({"bMuteSound":true,"emLanguageType":9})", "not json", R"({"emLanguageType":-1})"}) {
        SCOPED_TRACE(stored);
        Store(game::PlayerDataHub::SettingDataKey, stored);
        game::PlayerDataHub::LoadSettings();
        EXPECT_EQ(game::PlayerDataHub::GetLanguageType(), game::LanguageType::Em_English);
    }
    // Written straight into the data, past the setter, to stand for a bad stored value. Reading
    // gives 0, while the stored 42 stays as it is.
    game::PlayerDataHub::m_AllRankData->m_RankData.headId = 42;
    EXPECT_EQ(game::PlayerDataHub::GetHeadId(), 0);
    // The avatars are 0 to 15, so 16 is the first id to be refused; the 42 from above must still
    // be there.
    game::PlayerDataHub::SetHeadId(16);  // outside the avatars: not stored
    EXPECT_EQ(game::PlayerDataHub::m_AllRankData->m_RankData.headId, 42);
}

TEST_F(SettingsPage, ShowsTheAvatarAndIdsAndFollowsAvatarChanges) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::string avatar = "Panel/ExBtnGroup/ExBtn_EditData/Image";
    EXPECT_EQ(SpriteOf(page->transform(), avatar),
              game::PlayerDataHub::GetHeadIconPath(game::PlayerDataHub::GetHeadId()));
    EXPECT_EQ(TextOf(page->transform(), "Panel/TxtUserID"), "ID:u-1");
    EXPECT_EQ(TextOf(page->transform(), "Panel/TxtVersipon"), "Ver:" + engine::Application::version());
    // Picks an id that differs from the current one, so that the switch is a real change.
    const int32_t other = game::PlayerDataHub::GetHeadId() == 6 ? 7 : 6;
    game::PlayerDataHub::SetHeadId(other);
    // Checked without a frame in between: the page must redraw the avatar as part of the change.
    EXPECT_EQ(SpriteOf(page->transform(), avatar), game::PlayerDataHub::GetHeadIconPath(other));
}

TEST_F(SettingsPage, MutingHereShowsOnThePauseSwitchesNextTime) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Click(page->transform()->Find("Panel/SettingMusic/ExBtn_sound"));
    EXPECT_TRUE(game::PlayerDataHub::IsSoundMuted());
    // The settings page and the pause panel draw the same muted state with different sprites; the
    // pause panel's name ends in "_1".
    EXPECT_EQ(SpriteOf(page->transform(), "Panel/SettingMusic/ExBtn_sound"), "Sprites/Atlas/Setting/sound_close");
    engine::GameObject* pause = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Panel/PausePanel");
    ASSERT_NE(pause, nullptr);
    pause->transform()->SetParent(game::UILayers::s_popPanel.get(), false);
    Frames(2);
    engine::Transform* sound = nullptr;
    // Passing true includes inactive children, so the switches are found even if their part of the
    // pause panel is hidden.
    for (auto* music : pause->GetComponentsInChildren<game::SettingMusic>(true))
        sound = music->ExBtn_sound ? music->ExBtn_sound->transform() : nullptr;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(SpriteOf(sound, ""), "Sprites/Atlas/Setting/sound_close_1");
    // Muting the sound must leave the music switch open.
    EXPECT_EQ(SpriteOf(page->transform(), "Panel/SettingMusic/ExBtn_music"), "Sprites/Atlas/Setting/music_open");
}

TEST_F(SettingsPage, ContactOpensAMailWithTheSubjectEncoded) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    game::GameServiceConfig config;
    // The space in the name makes the encoding visible: it must arrive as %20 in the subject.
    config.clientNameAndroid = "Bubble Shooter";
    game::GameServiceConfig::SetCurrent(config);
    Click(page->ExBtn_contact.get());
    ASSERT_EQ(platform::UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(platform::UrlOpener::Recorded()[0],
              "mailto:" + game::SettingPageConfig::Get().supportEmail + "?subject=Bubble%20Shooter");
}

TEST_F(SettingsPage, TheFeedbackPageShowsItsAddressAndOutcomeAndOpensFreshEachTime) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The feedback panel is part of the page's own asset and stays inactive until its button is
    // tapped.
    engine::Transform* fb = page->transform()->Find(MainSettingUIPanel::kFeedBackPath);
    auto* panel = fb->gameObject()->GetComponent<game::FeedBackPanel>();
    EXPECT_FALSE(fb->gameObject()->activeSelf());

    // The fixture's server speaks http on the loopback: allowed here.
    Click(page->ExBtn_feedback.get());
    Frames(1);
    // Taken from the page's own builder, so the test compares where the address goes and not how
    // it is put together.
    const std::string url = MainSettingUIPanel::GetComplaintUrl();
    ASSERT_EQ(platform::UrlOpener::Recorded(), std::vector<std::string>{url});
    EXPECT_EQ(TextOf(fb, "TxtAddress"), url);
    EXPECT_EQ(panel->StatusText(), "opened in the browser: " + url);

    Click(fb->Find("TitleBar/BtnClose"));
    EXPECT_FALSE(fb->gameObject()->activeSelf());
    // Closing drops the web view object, which is why the next opening loads a new page instead of
    // showing the old one.
    EXPECT_EQ(panel->webViewObject, nullptr);
    // Scripted before the tap, so the coming opening fails. The opener still records the address,
    // hence two entries although one attempt failed.
    platform::UrlOpener::ScriptOutcome(platform::OpenResult{false, "no browser"});
    Click(page->ExBtn_feedback.get());
    Frames(1);
    EXPECT_EQ(platform::UrlOpener::Recorded().size(), 2u) << "the second opening loads a fresh page";
    EXPECT_EQ(panel->StatusText(), "not opened: no browser");

    // A page that is not https goes nowhere, and the panel says why.
    panel->Url = "http://support.example.com/complaint.html";
    // Calls init directly with the address set by hand, past the page's button. The record count
    // stays at 2, so nothing reached the opener.
    panel->init();
    EXPECT_EQ(platform::UrlOpener::Recorded().size(), 2u);
    EXPECT_EQ(panel->StatusText(), "Not opened: only https pages are opened");
    panel->Url = "../../complaint.html";
    panel->init();
    // Without a scheme the text is treated as a local page name, so the refusal is about ".." and
    // not about https.
    EXPECT_EQ(panel->StatusText(), "Not opened: a local page name may not hold \"..\"");
}

// ---------------------------------------------------------------- compensation

class Compensation : public SettingsTest {
protected:
    // The data is raw JSON placed inside a successful envelope, so it has to be valid JSON itself.
    void Answer(const std::string& data) {
        server.Answer("POST", kRepairInfo, 200, R"({"code":200,"data":)" + data + "}");
    }
    // Taps about us and waits for the request to end.
    void Ask(MainSettingUIPanel* page) {
        // A failed ASSERT here leaves only this helper; the calling test goes on. The two frames
        // after the wait give a reward popup time to appear.
        Click(page->ExBtn_aboutus.get());
        ASSERT_TRUE(PumpUntil([page] { return !page->aboutusreturn; }));
        Frames(2);
    }
    static int32_t Coins() {
        const game::TimedItemData* d = Items().GetItemData(88888);
        // An item not yet in the store counts as 0 coins.
        return d ? d->Num : 0;
    }
};

TEST_F(Compensation, TwoQuickTapsSendOneRequestAndAReplyPaysOnce) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Pairs of id and count, split by semicolons: 150 coins and two of item 20001. Only the coins
    // are compared below.
    Answer(R"({"content":{"awards":"88888,150;20001,2"}})");
    const int32_t coins = Coins();
    // Both taps land before any reply can (a reply between two frames would free the button).
    auto* button = page->ExBtn_aboutus->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick().Invoke();
    button->onClick().Invoke();
    ASSERT_TRUE(PumpUntil([page] { return !page->aboutusreturn; }));
    // The second click came while aboutusreturn was set, so it sent nothing.
    EXPECT_EQ(server.CountOf(kRepairInfo), 1u);
    ClaimRewards();
    EXPECT_EQ(Coins(), coins + 150);

    Ask(page);  // the same award again
    // The server was asked again, but the repeated award brings neither a popup nor coins.
    EXPECT_EQ(server.CountOf(kRepairInfo), 2u);
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_EQ(Coins(), coins + 150);
}

TEST_F(Compensation, AwardsWithNoPopupToShowThemArePaidByTheNextReply) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Answer(R"({"content":{"awards":"88888,9"}})");
    const int32_t coins = Coins();
    // Holds the popup layer while it is taken away, so that it can be put back for the second
    // request.
    const engine::Ref<engine::Transform> layer = game::UILayers::s_popPanel;
    game::UILayers::s_popPanel.reset();
    Ask(page);
    game::UILayers::s_popPanel = layer;
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    // Without a layer for the popup nothing is credited. The same reply must then pay below, so an
    // award that couldn't be shown doesn't count as a repeat.
    EXPECT_EQ(Coins(), coins);

    Ask(page);
    ClaimRewards();
    EXPECT_EQ(Coins(), coins + 9);
}

TEST_F(Compensation, OnlyKnownItemsWithCountsUnderTheCeilingAreCredited) {
    // Read from the config, so the "over the ceiling" case is always one above the current limit.
    const int32_t ceiling = game::SettingPageConfig::Get().repairAwardCeiling;
    struct Case {
        std::string name, data;
        int32_t coins;
    };
    // In "mixed", the unknown id 4242 and the count of 0 are dropped and the pair between them
    // still counts, so 7 coins arrive. One bad pair doesn't spoil the others.
    const std::vector<Case> cases = {
        {"no content", R"({"awards":"88888,10"})", 0},
        {"no awards", R"({"content":{"items":"88888,10"}})", 0},
        {"awards not text", R"({"content":{"awards":5}})", 0},
        {"unknown id", R"({"content":{"awards":"4242,10"}})", 0},
        {"negative count", R"({"content":{"awards":"88888,-10"}})", 0},
        {"over the ceiling", R"({"content":{"awards":"88888,)" + std::to_string(ceiling + 1) + R"("}})", 0},
        {"garbled pair", R"({"content":{"awards":"88888;abc,1"}})", 0},
        {"mixed", R"({"content":{"awards":"4242,1;88888,7;88888,0"}})", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSettingUIPanel* page = OpenPage();
        ASSERT_NE(page, nullptr);
        Answer(c.data);
        // Read anew in each round, so coins credited by an earlier case don't count.
        const int32_t before = Coins();
        Ask(page);
        if (c.coins > 0) {
            ClaimRewards();
        } else if (auto* popup = game::RewardClaimPanel::Current()) {
            // With nothing to credit, a popup may appear or not, but it must hold no rewards.
            EXPECT_TRUE(popup->m_RewardList().empty());
        }
        // Waits up to 100 frames for a popup to go, so that it can't reach into the next case.
        for (int i = 0; i < 100 && game::RewardClaimPanel::Current(); ++i) Frames(1);
        EXPECT_EQ(Coins(), before + c.coins);
        engine::DestroyImmediate(page->gameObject());
    }
}

TEST_F(Compensation, FailureFreesTheButtonAtOnceAndSilenceAfterTenSeconds) {
    MainSettingUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The transport succeeds with 200 and the failure is inside the reply, so the page has to look
    // at the code in the body.
    server.Answer("POST", kRepairInfo, 200, R"({"code":500,"msg":"down"})");
    Ask(page);
    EXPECT_FALSE(page->aboutusreturn);

    server.loopback().SetMode(support::Misbehaviour::Stall, 60000);
    Click(page->ExBtn_aboutus.get());
    // Makes sure the request has reached the server before game time is moved on.
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 3000));
    Play(9.5f);
    // At 9.5 seconds the button is still held. The tap that follows must neither send a request
    // nor restart the wait, since the button is free at 10.5 seconds.
    EXPECT_TRUE(page->aboutusreturn);
    Click(page->ExBtn_aboutus.get());
    Play(1.0f);
    EXPECT_FALSE(page->aboutusreturn) << "free again after 10 s";
    // The late reply is dropped: a new request is the only one under way.
    Answer(R"({"content":{"awards":"88888,5"}})");
    server.loopback().SetMode(support::Misbehaviour::None);
    // Lets the old request's answer out, so it can arrive around the new one; only the new request
    // may pay.
    server.loopback().ReleaseStalls();
    const int32_t coins = Coins();
    Ask(page);
    ClaimRewards();
    EXPECT_EQ(Coins(), coins + 5);
    // The failed, the stalled and the last request make three; the tap at 9.5 seconds added none.
    EXPECT_EQ(server.CountOf(kRepairInfo), 3u);
}

}  // namespace
