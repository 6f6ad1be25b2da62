/*
 * Creates a single banner after one bid attempt and tracks whether it has loaded. Init reads the
 * ids, sends the bid request and registers the event handlers; the bid's answer, good or bad,
 * leads to CreateBanner, and load events then switch IsLoadSucBanner, which Show checks. Bid and
 * load callbacks reach the manager through a weak pointer to m_alive, so they do nothing once it
 * is destroyed.
 */
#include "game/shop/ads/BannerAdManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/SdkConfigAccess.h"

namespace game {

namespace {
// Runs f on the manager while it lives.
template <class F> auto Guarded(std::weak_ptr<bool> alive, BannerAdManager* m, F f) {
    // m is a plain pointer, so it is used only if the weak pointer can still be locked. The lock
    // is not held while f runs, so callbacks and destruction have to happen on the same thread.
    return [alive = std::move(alive), m, f](auto&&... args) {
        if (alive.lock()) f(*m, args...);
    };
}
}  // namespace

BannerAdManager::~BannerAdManager() {
    *m_alive = false;
    // Expires the callbacks' weak pointers first, so a callback raised while the bid or the
    // handlers are being released does nothing.
    m_alive.reset();
    if (m_bid) platform::AdServices::Bids().Dispose(m_bid);
    if (m_handlers) platform::AdServices::Ads().RemoveEventHandlers(m_handlers);
}

void BannerAdManager::Init(std::function<void()> loaded) {
    if (m_inited) return;
    m_inited = true;
    Loaded = std::move(loaded);
    bannerAdUnitId = SdkConfigAccess::GetBannerAdUnitId();
    bidSlotId = SdkConfigAccess::GetBidBannerId();
    if (bannerAdUnitId.empty()) {
        engine::Log::Warning("BannerAdManager: no banner ad-unit id configured; no banner is created");
        return;
    }
    RequestBid();
    auto& ads = platform::AdServices::Ads();
    ads.SetBannerBackgroundColor(bannerAdUnitId, platform::BannerColor{1, 1, 1, 0});
    platform::AdEventHandlers h;
    std::weak_ptr<bool> alive = m_alive;
    h.loaded = Guarded(alive, this, [](BannerAdManager& m, const std::string& unit, const platform::AdInfo&) {
        m.OnBannerLoaded(unit);
    });
    h.loadFailed =
        Guarded(alive, this, [](BannerAdManager& m, const std::string& unit, const platform::AdError& error) {
            m.OnBannerLoadFailed(unit, error);
        });
    // Banner revenue is reported nowhere.
    h.clicked = [](const std::string&, const platform::AdInfo&) {};
    h.revenuePaid = [](const std::string&, const platform::AdInfo&) {};
    h.expanded = [](const std::string&, const platform::AdInfo&) {};
    h.collapsed = [](const std::string&, const platform::AdInfo&) {};
    m_handlers = ads.AddEventHandlers(platform::AdFormat::Banner, std::move(h));
}

void BannerAdManager::RequestBid() {
    // m_bid covers a request under way and m_created a banner already made, so a repeated call
    // cannot start a second bid.
    if (m_bid || m_created) return;
    if (bidSlotId.empty())
        engine::Log::Warning("BannerAdManager: no bid slot id configured; the bid is asked for anyway");
    auto& bids = platform::AdServices::Bids();
    std::weak_ptr<bool> alive = m_alive;
    m_bid = bids.CreateBannerRequest(
        kBidWidth, kBidHeight, bidSlotId,
        Guarded(alive, this, [](BannerAdManager& m, const platform::AdError& e) { m.OnBidFailed(e); }),
        Guarded(alive, this, [](BannerAdManager& m, const platform::BidResponse& r) { m.OnBidResponse(r); }));
    // Sent only after m_bid is stored, so an answer that arrives during this call can already
    // dispose of the request.
    bids.Send(m_bid);
}

void BannerAdManager::OnBidResponse(const platform::BidResponse& response) {
    // Attached before the banner is created, so that the banner's first load can use the response.
    platform::AdServices::Ads().SetBannerLocalExtraParameter(bannerAdUnitId, platform::IBannerBidService::kResponseKey,
                                                             response);
    CreateBanner();
    if (m_bid) platform::AdServices::Bids().Dispose(m_bid);
    m_bid = 0;
}

void BannerAdManager::OnBidFailed(const platform::AdError& error) {
    engine::Log::Info(engine::Format("BannerAdManager: bid failed ({0}); the banner goes without one", error.code));
    // A failed bid does not cost the banner: the error is passed on under its own key, and
    // CreateBanner runs just as it does after a response.
    platform::AdServices::Ads().SetBannerLocalExtraParameter(bannerAdUnitId, platform::IBannerBidService::kErrorKey,
                                                             error);
    CreateBanner();
    if (m_bid) platform::AdServices::Bids().Dispose(m_bid);
    m_bid = 0;
}

void BannerAdManager::CreateBanner() {
    if (m_created || bannerAdUnitId.empty()) return;
    m_created = true;
    auto& ads = platform::AdServices::Ads();
    ads.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    ads.StartBannerAutoRefresh(bannerAdUnitId);
    ads.CreateBanner(bannerAdUnitId, SdkConfigAccess::GetBannerPosition());
}

bool BannerAdManager::Matches(const std::string& adUnitId, const char* event) const {
    if (adUnitId == bannerAdUnitId) return true;
    engine::Log::Warning(
        engine::Format("BannerAdManager: {0} event for unknown ad unit \"{1}\" ignored", event, adUnitId));
    return false;
}

void BannerAdManager::OnBannerLoaded(const std::string& adUnitId) {
    if (!Matches(adUnitId, "loaded")) return;
    engine::Log::Info("BannerAdManager: banner loaded");
    // Set before the callback, so a listener that calls ShowBanner from it passes the loaded
    // check. Auto-refresh can load the banner again, so the callback may run more than once.
    IsLoadSucBanner = true;
    if (Loaded) Loaded();
}

void BannerAdManager::OnBannerLoadFailed(const std::string& adUnitId, const platform::AdError& error) {
    if (!Matches(adUnitId, "load failed")) return;
    // Until the next successful load, Show and the front's IsCanShowBanner refuse. No new load is
    // requested here; that is left to the auto-refresh started in CreateBanner.
    IsLoadSucBanner = false;
    engine::Log::Info(engine::Format("BannerAdManager: banner load failed ({0})", error.code));
}

void BannerAdManager::Show() {
    engine::Log::Info("BannerAdManager: show");
    if (!IsLoadSucBanner) return;
    platform::AdServices::Ads().ShowBanner(bannerAdUnitId);
}

void BannerAdManager::Hide() {
    engine::Log::Info("BannerAdManager: hide");
    platform::AdServices::Ads().HideBanner(bannerAdUnitId);
}

float BannerAdManager::GetHeight() const { return platform::AdServices::Ads().GetAdaptiveBannerHeight(-1); }

}  // namespace game
