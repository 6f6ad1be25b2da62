// The banner: the bid before the banner, loads and failed refreshes, the empty
// id, and the placement list of a banner provider.

#include <gtest/gtest.h>

#include "game/shop/ads/AdsFixture.h"
#include "game/shop/ads/BannerBase.h"

using namespace game;

namespace {

using Banner = game::testing::AdsTest;

// The bid takes 0.2 s and a load 0.5 s, so the first answer comes about 0.7 s after the start, and
// later ones follow at 5 s intervals. The tests choose their Run lengths to stop between these
// moments.
platform::LocalAdScript BannerScript(std::string bid, std::vector<std::string> refreshes) {
    platform::LocalAdScript s;
    s.banner.bid = std::move(bid);
    s.banner.refreshes = std::move(refreshes);
    s.banner.bidSeconds = 0.2;
    s.banner.loadSeconds = 0.5;
    s.banner.refreshSeconds = 5;
    return s;
}

TEST_F(Banner, TheBidAnswerOrItsFailureGoesWithTheBannerAndSilenceMakesNone) {
    struct Case {
        const char* bid;
        const char* key;  // the local extra parameter set, or none
    };
    for (const Case& c : {Case{"answer", platform::IBannerBidService::kResponseKey},
                          Case{"fail", platform::IBannerBidService::kErrorKey}, Case{"silent", nullptr}}) {
        SCOPED_TRACE(c.bid);
        // Teardown and setup are called by hand because the framework runs them once per test, not
        // per row. Each row then has a new service whose request count starts at zero.
        TearDown();
        SetUp();
        Started(BannerScript(c.bid, {"load"}));
        Run(1);
        EXPECT_EQ(service->bidRequestsSent(), 1);
        // With no answer at all, the bid request stays open and the banner is never made, since
        // its creation waits for an answer or a failure.
        if (!c.key) {
            EXPECT_FALSE(service->bannerCreated());
            EXPECT_EQ(service->bidRequestsOpen(), 1);
            EXPECT_FALSE(Front().IsCanShowBanner());
            continue;
        }
        EXPECT_TRUE(service->bannerCreated());
        EXPECT_EQ(service->bannerUnit(), kBanner);
        EXPECT_EQ(service->bidRequestsOpen(), 0) << "the answered request is disposed of";
        // A failed bid does not stop the banner: it is made all the same, with the error passed
        // along under its own key in place of the response.
        EXPECT_EQ(service->bannerLocalExtras().count(c.key), 1u);
        EXPECT_EQ(service->bannerExtras().at("adaptive_banner"), "true");
        EXPECT_TRUE(service->bannerAutoRefresh());
        EXPECT_TRUE(Front().IsCanShowBanner());
    }
}

TEST_F(Banner, ShowBeforeALoadDoesNothingAndAFailedRefreshHidesTheOffer) {
    // The answers are used in order: fail at about 0.7 s, load at 5.7 s, fail at 10.7 s, load at
    // 15.7 s. The runs below stop at 0.5, 1, 6, 11 and 16 s, so each one after the first takes in
    // exactly one answer.
    AdMediationManager& f = Started(BannerScript("answer", {"fail", "load", "fail", "load"}));
    int loads = 0;
    f.onBannerLoad = [&] { ++loads; };
    Run(0.5f);  // the bid is in, the banner made, nothing loaded yet
    ASSERT_TRUE(service->bannerCreated());
    // Asking too early is not remembered: the banner stays hidden until ShowBanner is called again
    // after the load.
    f.ShowBanner();
    EXPECT_FALSE(f.IsRealShowBanner());
    EXPECT_FALSE(service->bannerVisible());

    Run(0.5f);  // first answer: failed
    EXPECT_FALSE(f.IsCanShowBanner());
    Run(5);  // loaded
    EXPECT_TRUE(f.IsCanShowBanner());
    // Two answers are in but one load is counted, because the failed one does not raise
    // onBannerLoad.
    EXPECT_EQ(loads, 1);
    f.ShowBanner();
    EXPECT_TRUE(f.IsRealShowBanner());
    EXPECT_TRUE(service->bannerVisible());
    EXPECT_EQ(f.GetBannerHeight(), 50.0f);
    Run(5);  // a refresh fails after the load
    EXPECT_FALSE(f.IsCanShowBanner());
    Run(5);
    EXPECT_TRUE(f.IsCanShowBanner());
    EXPECT_EQ(loads, 2);
    f.HideBanner("BattleUI");
    EXPECT_FALSE(f.IsRealShowBanner());
    EXPECT_FALSE(service->bannerVisible());
}

TEST_F(Banner, AnEmptyIdMakesNoBannerAndAsksNoBid) {
    AppConfigModel m;
    m.Banner_Android = "";
    m.BidBannerId_Android = "slot-1";
    // The ids are replaced before Started, so Init sees them. The bid slot is still filled in,
    // which shows that the empty banner id alone is enough to hold back the bid.
    SdkConfigAccess::SetForTests(m);
    AdMediationManager& f = Started(BannerScript("answer", {"load"}));
    Run(2);
    EXPECT_EQ(service->bidRequestsSent(), 0);
    EXPECT_FALSE(service->bannerCreated());
    EXPECT_FALSE(f.IsCanShowBanner());
    EXPECT_TRUE(LogContains("no banner ad-unit id configured"));
}

TEST_F(Banner, ALoadForAnotherUnitIsIgnored) {
    // The script has no refresh answers, so the only load the manager hears of is the one passed
    // in by hand below.
    AdMediationManager& f = Started(BannerScript("answer", {}));
    Run(1);
    f.adBannerManager->OnBannerLoaded("other");
    EXPECT_FALSE(f.IsCanShowBanner());
    EXPECT_TRUE(LogContains("unknown ad unit \"other\" ignored"));
}

// The smallest provider that can be created. It counts Load calls, to show whether Init got as far
// as loading, and its other answers are fixed.
class Provider : public BannerBase {
public:
    void Hide() override {}
    bool CanShow() const override { return true; }
    std::string getName() const override { return kPrimaryNetwork; }
    void Load() override { ++loads; }
    bool IsVaild() const override { return true; }
    void Show() override {}
    void Reload() override {}
    int loads = 0;
};

TEST_F(Banner, APlacementListGoesRoundAndAMissingOneIsRefused) {
    Provider p;
    const std::vector<std::string> three = {"a", "b", "c"};
    p.Init(&three, nullptr, nullptr);
    EXPECT_EQ(p.loads, 1);
    // Init starts at "a"; four steps go to b, c, back to a, then b.
    for (int i = 0; i < 4; ++i) p.GetNextPlacement();
    EXPECT_EQ(p.getPlacement(), "b");

    Provider empty;
    const std::vector<std::string> none;
    // An empty list is accepted with a log line and an empty placement, while a null list throws
    // before Load is reached.
    empty.Init(&none, nullptr, nullptr);
    EXPECT_EQ(empty.getPlacement(), "");
    EXPECT_TRUE(LogContains("no placements"));

    Provider missing;
    // Caught by hand so that the message can be compared too; FAIL ends the test if nothing is
    // thrown.
    try {
        missing.Init(nullptr, nullptr, nullptr);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PlacementList is Null!! ");
    }
    EXPECT_EQ(missing.loads, 0);
}

}  // namespace
