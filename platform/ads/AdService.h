#pragma once
// The ad mediation service and the banner bidding service as the game sees
// them: rewarded, interstitial and banner formats, each event delivered on the
// main thread with the ad-unit id and the ad's information. The process uses
// the local service (LocalAdService) unless a test installs another.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class AdFormat { Rewarded, Interstitial, Banner };
const char* AdFormatName(AdFormat format);

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string networkPlacement;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// One set of listeners for one format; an empty slot is not called.
struct AdEventHandlers {
    using InfoHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
    InfoHandler loaded;
    std::function<void(const std::string& adUnitId, const AdError& error)> loadFailed;
    InfoHandler displayed;
    InfoHandler clicked;
    InfoHandler revenuePaid;
    InfoHandler hidden;
    std::function<void(const std::string& adUnitId, const AdError& error, const AdInfo& info)> displayFailed;
    InfoHandler receivedReward;  // rewarded only
    InfoHandler expanded;        // banner only
    InfoHandler collapsed;       // banner only
};

// Banner position codes, passed through from the configuration unchanged.
enum BannerPosition : int32_t { TopCenter = 0, BottomCenter = 1 };

struct BannerColor {
    float r = 1, g = 1, b = 1, a = 0;
};

class IAdService {
public:
    virtual ~IAdService() = default;

    // Returns an id for RemoveEventHandlers.
    virtual int AddEventHandlers(AdFormat format, AdEventHandlers handlers) = 0;
    virtual void RemoveEventHandlers(int id) = 0;

    // Rewarded and interstitial.
    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& adUnitId) = 0;

    // Banner.
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void CreateBanner(const std::string& adUnitId, int32_t position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Density-independent height of the adaptive banner; width -1 is the full screen width.
    virtual float GetAdaptiveBannerHeight(float width) const = 0;

    // The service's own debugging screen as text: its units, their readiness
    // and its latest results (a tester's view; nothing to parse).
    virtual std::string DebuggerText() const { return "No debugger in this ad service"; }
};

struct BidResponse {
    std::string slotId;
    double price = 0;
};

class IBannerBidService {
public:
    // Keys of the banner's local extra parameter that carry the bid answer.
    static constexpr const char* kResponseKey = "bid_response";
    static constexpr const char* kErrorKey = "bid_error";

    using FailHandler = std::function<void(const AdError& error)>;
    using SuccessHandler = std::function<void(const BidResponse& response)>;

    virtual ~IBannerBidService() = default;
    // Returns a request id (never 0); the handlers run on the main thread, at most one, once.
    virtual uint64_t CreateBannerRequest(int width, int height, const std::string& slotId, FailHandler onFail,
                                         SuccessHandler onSuccess) = 0;
    virtual void Send(uint64_t request) = 0;
    virtual void Dispose(uint64_t request) = 0;
};

// The process's services. The local service is made on first use; Install
// replaces both with one object that serves both (tests, the app).
class AdServices {
public:
    static IAdService& Ads();
    static IBannerBidService& Bids();
    template <class T> static void Install(std::shared_ptr<T> service) { Set(service, service); }
    // Drops the installed services; the next use makes a fresh local one.
    static void Reset();

private:
    static void Set(std::shared_ptr<IAdService> ads, std::shared_ptr<IBannerBidService> bids);
};

}  // namespace platform
