// Interstitial pacing on a fixed clock over the local ad service: who may see
// one, the gap after a show (and after a miss when the A/B row says so), what
// is reported, and that every request goes on exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/board/GameLayer.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/shop/ads/AdsFixture.h"
#include "game/shop/ads/InterstitialAdHelper.h"
#include "game/startup/GameController.h"

using namespace game;

namespace {

// Adds the pacing state to the ad fixture: the helper's next-ad time, the passed level, the A/B
// row, the network words and a clock set by hand. By default the player has passed level 7 and no
// remove-ads benefit is kept, so an ad that is ready may show.
class PacingTest : public game::testing::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        InterstitialAdHelper::ResetForTests();
        StartAnalytics();
        // A zero server time and no reachability give the words "Nonetwork" and "NotReachable"
        // that the design events are checked for.
        TimeFormatUtil::serverTimestamp = 0;
        engine::NetworkReachability::SetOverride(false);
        Passed(7);
    }
    // The pacing state goes first and the base teardown last, since the base resets the services
    // underneath.
    void TearDown() override {
        InterstitialAdHelper::ResetForTests();
        ProgressionAnalytics::ResetForTests();
        engine::NetworkReachability::SetOverride(std::nullopt);
        RemoteConfigCache::ResetForTests();
        // Loaded again from the emptied cache; otherwise the A/B row of the last case would stay
        // in force for later tests.
        ConfigRegistry::LoadABTestConfig();
        KeepAds();
        PlayerDataHub::ResetForTests();
        GameLayer::Instance.reset();
        AdsTest::TearDown();
    }
    // No remove-ads benefit kept from an earlier run.
    static void KeepAds() {
        // Both the object in memory and its saved key go, so the benefit cannot be read back from
        // the store.
        PlayerDataHub::m_UserCommonData.reset();
        LocalSaveStore::Instance().DeleteKey(PlayerDataHub::CommonDataKey);
    }
    static void StartAnalytics() {
        KeepAds();
        ProgressionAnalytics::SetCollectionAllowed(true);
        ProgressionAnalytics::Initialize();
    }
    static void Passed(int level) {
        // Replaces the whole list, so the given level is the only one passed.
        PlayerDataHub::m_PassedLevelDataList = std::vector<PassedLevelRecord>{{level, 3, 0}};
    }
    static void AbRow(const std::string& members) {
        // `members` is the inside of the JSON object, without braces. An empty text gives
        // {"appConfig":{}}, which leaves the defaults in force. The text must be valid JSON,
        // because the parsed tree is used unchecked.
        auto tree = SaveDataSerializer::ParseTree(std::string(R"({"appConfig":{)") + members + "}}");
        RemoteConfigCache::SetConfigValue(ConfigRegistry::kAppConfig, *tree);
        // The row takes effect only once the A/B settings are loaded again from the cache.
        ConfigRegistry::LoadABTestConfig();
    }
    static void At(double seconds) { engine::Time::State().realtimeSinceStartup = seconds; }
    static int Events(const std::string& name) {
        auto names = platform::Services::LocalProgression()->journal().Names("AdEvent");
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static std::vector<std::string> Designs() {
        return platform::Services::LocalProgression()->journal().Names("DesignEvent");
    }
    // One request at `now`; the continuation count once the ad has had time to display.
    int Ask(double now) {
        // The continuation holds this local by reference, so it has to run within the 1.5 s below
        // and not after Ask returns.
        int done = 0;
        At(now);
        InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
        Run(1.5f);
        // Puts the clock back to the moment of the request, whatever the run did to it.
        At(now);
        return done;
    }
    platform::LocalAdScript Ready() {
        auto s = Filling();
        s.interstitial.duration = 30;  // stays on screen well past the display
        return s;
    }
};

TEST_F(PacingTest, WhoSeesOneAndWhenTheNextMayCome) {
    struct Case {
        const char* name;
        int passed;
        int revives;
        const char* ab;
        double next;  // nNextAdTime before
        double now;
        bool fill;
        bool shows;
        int nextAfter;
    };
    // The default gap is 90 s, counted from the show and kept in whole seconds: 100 gives 190,
    // 100.7 gives 190.7 cut to 190, and 190 gives 280. With InsertAdShowGap at 10, a show at 100
    // gives 110. A request that is turned away leaves the next time as it was, and so does a miss,
    // unless InsertAdFailResetGap is on.
    const Case cases[] = {
        {"level 6 is below the opening level", 6, 0, "", 0, 100, true, false, 0},
        {"level 7 may see one", 7, 0, "", 0, 100, true, true, 190},
        {"a revive by video covers the level", 7, 1, "", 0, 100, true, false, 0},
        {"unless the row says otherwise", 7, 1, R"("RewardAdCoverInsertAd":false)", 0, 100, true, true, 190},
        {"100.7 s sets the next at 190", 7, 0, "", 0, 100.7, true, true, 190},
        {"189.9 s is inside the gap", 7, 0, "", 190, 189.9, true, false, 190},
        {"190.0 s is past it", 7, 0, "", 190, 190.0, true, true, 280},
        {"no fill retries at once", 7, 0, "", 0, 100, false, false, 0},
        {"no fill starts a gap when the row says so", 7, 0, R"("InsertAdFailResetGap":true)", 0, 100, false, false,
         190},
        {"an own gap and opening level", 3, 0, R"("InsertAdOpenLevel":3,"InsertAdShowGap":10)", 0, 100, true, true,
         110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the base steps are repeated, called by their qualified names; the pacing state is
        // then set from the row by hand in place of this class's defaults.
        AdsTest::TearDown();
        AdsTest::SetUp();
        InterstitialAdHelper::ResetForTests();
        StartAnalytics();
        AbRow(c.ab);
        Passed(c.passed);
        GameLayer::Instance.reset();
        GameLayer* layer = nullptr;
        // Only a revive row gets a game layer. It is made after SetUp because it has to live in
        // the new runtime.
        if (c.revives) {
            layer = engine::GameObject::Create("GameLayer")->AddComponent<GameLayer>();
            GameLayer::Instance = layer;
            layer->adReviveTimes = c.revives;
        }
        auto script = Ready();
        if (!c.fill) script.interstitial.loads = {"fail"};
        Started(script);
        Run(1);
        // Drops what start-up reported, so the counts below belong to this one request.
        platform::Services::LocalProgression()->journal().Clear();
        InterstitialAdHelper::nNextAdTime = static_cast<int32_t>(c.next);
        // The continuation runs once in every row, whether an ad shows, fails to fill or is not
        // allowed.
        EXPECT_EQ(Ask(c.now), 1) << "the game goes on once";
        EXPECT_EQ(service->isShowing(), c.shows);
        EXPECT_EQ(Events("Show:Interstitial:UnknownAdSDK:Unknown"), c.shows ? 1 : 0);
        EXPECT_EQ(InterstitialAdHelper::nNextAdTime, c.nextAfter);
        // A shortcut that fits this table only: a row with A/B text counts as past the level check
        // and as lifting the revive rule. Level 3 with its own opening level is decided through
        // its text, while level 6 without text is not. A new row whose text changes neither
        // setting would need these two lines reworked.
        const bool decided = c.passed >= 7 || c.ab[0];
        const bool allowed = decided && !(c.revives && !c.ab[0]) && c.now >= c.next;
        // A due request is reported as clicked even when nothing has filled; the failed show is
        // then reported beside it.
        EXPECT_EQ(Events("Clicked:Interstitial:UnknownAdSDK:Unknown"), allowed ? 1 : 0) << "reported only when due";
        EXPECT_EQ(Events("FailedShow:Interstitial:UnknownAdSDK:Unknown"), allowed && !c.fill ? 1 : 0);
        // The layer is destroyed before the next row replaces the runtime it lives in.
        if (layer) engine::DestroyImmediate(layer->gameObject());
        GameLayer::Instance.reset();
    }
}

TEST_F(PacingTest, SkippedOrRemovedAdsGoOnInTheCallAndReportNothing) {
    Started(Ready());
    Run(1);
    // The skip flag is tried first because it can be switched off again at the end of the pass.
    // The removal stays until KeepAds in TearDown, so it has to come last.
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        platform::Services::LocalProgression()->journal().Clear();
        if (removed) PlayerDataHub::SetRemovedAd(true);
        else GameController::Instance().bSkipVideo = true;
        int done = 0;
        // The next-ad time is 0 and an ad is loaded, so neither the gap nor a missing ad can be
        // why nothing shows.
        At(500);
        InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
        EXPECT_EQ(done, 1) << "synchronous";
        EXPECT_EQ(InterstitialAdHelper::nNextAdTime, 0);
        EXPECT_TRUE(platform::Services::LocalProgression()->journal().Names("AdEvent").empty());
        EXPECT_TRUE(Designs().empty());
        GameController::Instance().bSkipVideo = false;
    }
}

TEST_F(PacingTest, EveryDesignEventCarriesTheNetworkAndReachabilityWords) {
    Started(Ready());
    Run(1);
    platform::Services::LocalProgression()->journal().Clear();
    EXPECT_EQ(Ask(100), 1);
    // Longer than the 30 s ad, because the RewardReceived event is expected only after it has
    // played.
    Run(40);  // the ad plays out
    const auto designs = Designs();
    for (const char* step : {"Clicked", "Show", "RewardReceived"})
        EXPECT_NE(
            std::find(designs.begin(), designs.end(), std::string("InterVideo:") + step + ":Nonetwork:NotReachable"),
            designs.end())
            << step;
    // A server time that is set and a reachable network switch both words to their other form.
    TimeFormatUtil::serverTimestamp = 1;
    engine::NetworkReachability::SetOverride(true);
    EXPECT_EQ(InterstitialAdHelper::NetworkWord(), "WithNetwork");
    EXPECT_EQ(InterstitialAdHelper::ReachabilityWord(), "ReachableViaLocalAreaNetwork");
}

TEST_F(PacingTest, AFailedDisplayOrAShowThatDoesNotStartGoesOnOnce) {
    auto script = Ready();
    // The ad loads but its display fails, which is a different path from an ad that never filled.
    script.interstitial.shows = {"fail"};
    Started(script);
    Run(1);
    int done = 0, failed = 0;
    At(100);
    InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
    Run(3);
    EXPECT_EQ(done, 1) << "a failed display goes on with the continuation";
    // With a failure step given, that step runs instead.
    InterstitialAdHelper::nNextAdTime = 0;
    Run(2);  // the next one loads
    // The next-ad time was put back to 0 above, so this request is not held up by the gap and
    // reaches the failing display again.
    At(300);
    InterstitialAdHelper::ShowInterstitial([&done] { ++done; }, [&failed] { ++failed; });
    Run(3);
    // Still 1 from the first request: the failure step replaces the continuation and does not run
    // beside it.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 1);
    // No front at all: the show cannot start and the game goes on at once.
    AdMediationManager::ResetForTests();
    InterstitialAdHelper::nNextAdTime = 0;
    InterstitialAdHelper::ShowInterstitial(nullptr);  // none given: nothing to run, nothing breaks
    InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
    // No time is run after the call, so the continuation must have run inside it.
    EXPECT_EQ(done, 2);
}

TEST_F(PacingTest, EachRequestGoesOnOnceWhateverComesAfter) {
    Started(Ready());
    Run(1);
    int first = 0, second = 0;
    At(100);
    InterstitialAdHelper::ShowInterstitial([&first] { ++first; });
    EXPECT_EQ(first, 1) << "goes on as the ad is displayed, under it";
    // A newer request while the ad is still up: inside the gap, it goes on at once.
    InterstitialAdHelper::ShowInterstitial([&second] { ++second; });
    EXPECT_EQ(second, 1);
    Run(40);  // the ad plays out and hides
    // Hiding the ad runs neither continuation a second time.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
