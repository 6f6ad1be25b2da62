// The ad front over the local service: how each show ends for its caller,
// load retries, and what answers before Init.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "game/shop/ads/AdsFixture.h"

using namespace game;
using platform::AdFormat;

namespace {

using AdFront = game::testing::AdsTest;

// The wait doubles with each failure in a row, from 2 seconds up to a ceiling of 64 reached at the
// sixth. The loop stops at eight failures because the tenth in a row would stop loading
// altogether.
TEST_F(AdFront, FailedLoadsBackOffAndASuccessResetsTheDelay) {
    AdMediationManager& f = Started({});  // loads never answer: the test answers them
    RewardAdsManager& m = *f.mReward.get();
    const int expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int i = 0; i < 8; ++i) {
        const int before = service->loadRequests(AdFormat::Rewarded);
        service->RaiseLoadFailed(AdFormat::Rewarded, kRewarded);
        EXPECT_EQ(m.retryAttempt, i + 1);
        // Looks just before and just after the retry is due. For the third failure that means no
        // new request at 7.8 seconds and exactly one at 8.2.
        Run(expected[i] - 0.2f);
        EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before) << "failure " << i + 1;
        Run(0.4f);
        EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before + 1) << "failure " << i + 1;
    }
    service->RaiseLoaded(AdFormat::Rewarded, kRewarded);
    EXPECT_EQ(m.retryAttempt, 0);
    const int before = service->loadRequests(AdFormat::Rewarded);
    service->RaiseLoadFailed(AdFormat::Rewarded, kRewarded);
    // Enough for the first wait of 2 seconds but for no longer one. Had the success not reset the
    // count, this would be the ninth failure, with a wait of 64 seconds.
    Run(2.2f);
    EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before + 1);
}

// Failures in the background must not start loads, and coming back replaces whatever retries were
// outstanding with a single request.
TEST_F(AdFront, NoRetryInTheBackgroundAndOneOnReturn) {
    AdMediationManager& f = Started({});
    InterstitialAdsManager& m = *f.mInterstitial.get();
    const int before = service->loadRequests(AdFormat::Interstitial);
    // A retry waiting when the game goes away, and a failure while it is away.
    service->RaiseLoadFailed(AdFormat::Interstitial, kInterstitial);
    m.OnApplicationPause(true);
    service->RaiseLoadFailed(AdFormat::Interstitial, kInterstitial);
    // Longer than the 64-second ceiling, so a retry that was still ticking would have shown
    // itself.
    Run(100);
    EXPECT_EQ(service->loadRequests(AdFormat::Interstitial), before);
    m.OnApplicationPause(false);
    // Two failures came before the return, yet only one load is asked for.
    EXPECT_EQ(service->loadRequests(AdFormat::Interstitial), before + 1);
    // A second long wait shows that no old timer survived the pause to add another request.
    Run(100);
    EXPECT_EQ(service->loadRequests(AdFormat::Interstitial), before + 1);
}

TEST_F(AdFront, TenFailuresInARowStopLoadingUntilAShowRequestOrTheForeground) {
    AdMediationManager& f = Started({});
    RewardAdsManager& m = *f.mReward.get();
    // The failures arrive back to back with no time run between them, so no retry comes due and
    // only the count of failures grows.
    for (int i = 0; i < 10; ++i) service->RaiseLoadFailed(AdFormat::Rewarded, kRewarded);
    EXPECT_TRUE(m.loadingStopped());
    EXPECT_TRUE(LogContains("10 failed loads in a row"));
    const int before = service->loadRequests(AdFormat::Rewarded);
    // Well past the longest retry delay, so an unchanged request count means that retrying has
    // stopped, not that it is slow.
    Run(200);
    EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before);

    // The show is refused because nothing is loaded, but asking for it starts one new load.
    EXPECT_FALSE(f.ShowVideo(Recorder(calls), "revive"));
    EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before + 1);
    service->RaiseLoadFailed(AdFormat::Rewarded, kRewarded);  // the eleventh stops again
    // The show request did not clear the failure count, so one more failure is enough to stop
    // loading again, without a new run of ten.
    EXPECT_TRUE(m.loadingStopped());
    m.OnApplicationPause(true);
    m.OnApplicationPause(false);
    // One request came from the refused show and the second from returning to the foreground.
    EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), before + 2);
    // A refused show answers through its return value alone and never calls the handler.
    EXPECT_TRUE(calls.empty());
}

// One scripted ending of a rewarded video: the word given to the service, the result the caller
// must get, and whether the view counts as paid, which decides the watch count and the events
// sent.
struct RewardedEnd {
    const char* show;
    AdResult result;
    bool paid;
};

TEST_F(AdFront, ARewardedShowEndsOnceForItsCallerAndTheNextAdLoads) {
    const RewardedEnd cases[] = {
        {"end", AdResult::AD_SUCCESS, true},
        {"close", AdResult::AD_Video_Dismiss, false},
        {"fail", AdResult::AD_Video_Display_Failed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        // Each case gets a fresh fixture by hand. The calls stay balanced, because the framework's
        // own SetUp ran before the first case and its TearDown follows the last.
        TearDown();
        SetUp();
        AdMediationManager& f = Started(Filling({c.show}));
        Run(1);
        ASSERT_TRUE(f.IsCanShow());
        const int loads = service->loadRequests(AdFormat::Rewarded);
        calls.clear();
        ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
        Run(5);
        // Exactly one call is expected even for a completed video, where both a reward and a close
        // are reported.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].result, c.result);
        EXPECT_EQ(calls[0].name, "LocalNetwork");
        EXPECT_EQ(calls[0].placement, "local_placement");
        EXPECT_EQ(calls[0].tag, "places");
        EXPECT_EQ(AdValueReporter::Instance().m_Watch_AD_Time, c.paid ? 1 : 0);
        // Only a paid view sends the platform event; a dismissed or failed one must leave this
        // list empty.
        EXPECT_EQ(Attribution("play_video_platform"),
                  c.paid
                      ? std::vector<std::string>{"LogEvent play_video_platform {default_LocalNetwork_local_placement: "
                                                 "default_LocalNetwork_local_placement}"}
                      : std::vector<std::string>{});
        EXPECT_EQ(Attribution("watch_video").size(), c.paid ? 1u : 0u);
        // A new load must follow a failed or dismissed show as well, otherwise the next video
        // would never be ready.
        EXPECT_GT(service->loadRequests(AdFormat::Rewarded), loads);
        EXPECT_FALSE(f.mReward->mSender) << "the sender outlived its show";
        EXPECT_TRUE(f.IsCanShow()) << "the next ad loaded";
    }
}

TEST_F(AdFront, AnInterstitialReachesItsCallerOnceOnDisplayOrOnFailure) {
    AdMediationManager& f = Started(Filling({"end", "fail"}));
    Run(1);
    ASSERT_TRUE(f.CanShowInterstital());
    ASSERT_TRUE(f.ShowInterstitial(Recorder(calls), "level_end"));
    // No time has run since the show request, so the caller was answered during the call itself.
    // The later close must not answer it again, which the check after five seconds confirms.
    ASSERT_EQ(calls.size(), 1u);  // on display, before it closes
    EXPECT_EQ(calls[0].result, AdResult::AD_Interstitial_SUCCESS);
    EXPECT_EQ(Attribution("play_interstitial_platform"),
              std::vector<std::string>{"LogEvent play_interstitial_platform {default_LocalNetwork_local_placement: "
                                       "default_LocalNetwork_local_placement}"});
    EXPECT_EQ(Attribution("platform_ad_revenue_1").size(), 1u);
    Run(5);
    EXPECT_EQ(calls.size(), 1u);

    std::vector<Call> second;
    ASSERT_TRUE(f.CanShowInterstital());
    // The request is accepted even though the display then fails; the failure reaches the handler,
    // not the return value.
    ASSERT_TRUE(f.ShowInterstitial(Recorder(second), "level_end"));
    Run(1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].result, AdResult::AD_Interstitial_Display_Failed);
    // The first caller's list is checked again, because the second show's failure must not reach a
    // handler from an earlier show.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdFront, ALaterInterstitialRequestLeavesTheRewardWithItsVideo) {
    AdMediationManager& f = Started(Filling());
    Run(1);
    std::vector<Call> inter;
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    // The handler given here must be dropped along with the refusal. If it were kept, the end of
    // the video or of the next interstitial could reach the wrong caller.
    EXPECT_FALSE(f.ShowInterstitial(Recorder(inter), "level_end"));  // the video covers the screen
    // The outside service reports out of turn too: an early reward, a second hidden.
    service->RaiseReward(kRewarded);
    service->RaiseHidden(AdFormat::Interstitial, kInterstitial);
    Run(5);
    // The early reward and the video's own ending together still give one result, so the player
    // cannot be paid twice.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, AdResult::AD_SUCCESS);
    EXPECT_TRUE(inter.empty());
    // The unshown request kept nothing: the next interstitial's end reaches only its own caller.
    std::vector<Call> later;
    ASSERT_TRUE(f.ShowInterstitial(Recorder(later), "level_end"));
    EXPECT_EQ(later.size(), 1u);
    EXPECT_TRUE(inter.empty());
}

// Reporting is made to throw on both the attribution and the social side. The caller must still
// get its success and the watch count must still rise, so neither may depend on a report getting
// through.
TEST_F(AdFront, FailingReportsStillPayTheReward) {
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});  // the event tracker's asset
    engine::Resources::ResetForTests();
    platform::Services::LocalAttribution()->SetFailing(true);  // every event the sender passes on throws
    platform::Services::LocalSocial()->SetInitialized(true);
    platform::Services::LocalSocial()->SetFailing(true);  // and the milestone reporter's social events
    UserPrefsData::Instance().SetFirstInstallTime(engine::Clock::UtcNowSeconds());
    AdMediationManager& f = Started(Filling());
    Run(1);
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    Run(5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, AdResult::AD_SUCCESS);
    EXPECT_EQ(AdValueReporter::Instance().m_Watch_AD_Time, 1);
    const auto tracked = TrackedRecords();
    // The tracker's record is written once despite the failures around it, so one failing report
    // does not hold back the others.
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), "video_imp|LocalNetwork|0.01"), 1);
    EXPECT_EQ(Count("CrashReporter.LogError:ShowVideoResult AdResult:AD_SUCCESS"), 1);  // the last step still ran
}

TEST_F(AdFront, AThrowingHandlerIsLoggedAndTheNextShowWorks) {
    AdMediationManager& f = Started(Filling());
    Run(1);
    // The exception comes from the caller's own handler. It must be caught and logged without
    // leaving the front stuck in a show, which the second video then proves.
    ASSERT_TRUE(f.ShowVideo([](AdResult, const std::string&, const std::string&,
                               const std::string&) { throw std::runtime_error("caller broke"); },
                            "revive"));
    Run(5);
    EXPECT_TRUE(LogContains("ShowVideoResult ex:caller broke"));
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    Run(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdFront, BeforeInitEverythingAnswersNoAndTheBannerCallsAreInert) {
    // The script offers ads that would load, so the refusals below come from the missing Init and
    // not from an empty service.
    service->SetScript(Filling());
    AdMediationManager& f = Front();
    EXPECT_FALSE(f.IsCanShow());
    EXPECT_FALSE(f.CanShowInterstital());
    EXPECT_FALSE(f.IsCanShowBanner());
    EXPECT_FALSE(f.ShowVideo(Recorder(calls), "revive"));
    EXPECT_FALSE(f.ShowInterstitial(Recorder(calls), "level_end"));
    EXPECT_TRUE(LogContains("ShowVideo before Init"));
    EXPECT_TRUE(LogContains("ShowInterstitial before Init"));
    f.ShowBanner();
    f.HideBanner("BattleUI");
    EXPECT_EQ(f.GetBannerHeight(), 0.0f);
    EXPECT_EQ(service->hideBannerCalls(), 0);
    EXPECT_FALSE(f.IsRealShowBanner());
    // Time alone must not start loading either: after three seconds the service has still had no
    // request.
    Run(3);
    EXPECT_EQ(service->loadRequests(AdFormat::Rewarded), 0);
    EXPECT_TRUE(calls.empty());

    f.Init();
    f.HideBanner("BattleUI");  // nothing shown: still asks the service to hide
    EXPECT_FALSE(f.IsRealShowBanner());
    EXPECT_EQ(service->hideBannerCalls(), 1);
}

// An event is matched against the manager's own unit before it counts, so a failure of another
// unit leaves the retry count at 0 and starts no back-off.
TEST_F(AdFront, EventsForAnotherUnitAreLoggedAndIgnored) {
    AdMediationManager& f = Started({});
    service->RaiseLoadFailed(AdFormat::Rewarded, "someone-else");
    EXPECT_EQ(f.mReward->retryAttempt, 0);
    EXPECT_TRUE(LogContains("unknown ad unit \"someone-else\" ignored"));
}

TEST_F(AdFront, StartingAddsADispatcherAndTheSdkKeyIsNeverLogged) {
    AdMediationManager& f = Started(Filling());
    // The dispatcher is looked for after two frames, once the front has had time to add it.
    Frames(2);
    EXPECT_NE(f.gameObject()->GetComponent<MainThreadDispatcher>(), nullptr);
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    Run(1);
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    Run(5);
    // The log is searched after a start, a load and a complete show, so each of those steps has
    // had its chance to write.
    EXPECT_FALSE(LogContains("SECRET-SDK-KEY"));
}

}  // namespace
