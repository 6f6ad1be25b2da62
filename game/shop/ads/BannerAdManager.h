#pragma once
// The single banner of the ad mediation service. Before the banner is made it
// asks the banner bidding service for one 320 x 50 slot and hands the answer
// (or the bidding error) to the mediation service with the banner; after that
// the service refreshes the banner by itself. The ad-unit id comes from the
// SDK configuration only: an empty id makes no banner (logged).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdService.h"

namespace game {

class BannerAdManager {
public:
    static constexpr int kBidWidth = 320;
    static constexpr int kBidHeight = 50;

    BannerAdManager() = default;
    ~BannerAdManager();
    BannerAdManager(const BannerAdManager&) = delete;
    BannerAdManager& operator=(const BannerAdManager&) = delete;

    void Init(std::function<void()> loaded);
    void RequestBid();
    void OnBidResponse(const platform::BidResponse& response);
    void OnBidFailed(const platform::AdError& error);
    void CreateBanner();
    void OnBannerLoaded(const std::string& adUnitId);
    void OnBannerLoadFailed(const std::string& adUnitId, const platform::AdError& error);
    void Show();
    void Hide();
    float GetHeight() const;

    std::string bannerAdUnitId;
    std::string bidSlotId;
    std::function<void()> Loaded;
    bool IsLoadSucBanner = false;

    bool bannerCreated() const { return m_created; }

private:
    bool Matches(const std::string& adUnitId, const char* event) const;

    bool m_inited = false;
    bool m_created = false;
    uint64_t m_bid = 0;  // the pending bid request
    int m_handlers = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
