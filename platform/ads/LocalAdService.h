#pragma once
// The local ad mediation and banner bidding service: no network, scripted.
// Every answer comes later on the game's unscaled clock, on the main thread,
// through the engine's scheduler. A showing rewarded or interstitial ad covers
// the screen with a drawn card (format, seconds left) that takes every tap; the
// banner is a drawn strip. With the default script nothing is ever ready.
//
// A script (tests set one in code; a player run reads a settings file, see
// LocalAdScript::FromFile) tells, per format, how loads answer, how shows end,
// how long an ad plays and what it earns; for the banner, how the bid answers
// and how each refresh ends.

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/run/Scheduler.h"
#include "engine/ui/EventInterfaces.h"
#include "platform/ads/AdService.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace platform {

struct LocalAdScript {
    struct FullScreen {
        // How each load answers, in order, "fill" or "fail"; the last repeats; empty: no answer ever.
        std::vector<std::string> loads;
        double loadSeconds = 1.0;  // from a load request to its answer
        // How each show ends, in order: "end" (watched to the end), "close" (closed early),
        // "fail" (display failure); the last repeats; empty: "end".
        std::vector<std::string> shows;
        double duration = 5.0;    // seconds an ad plays to its end
        double closeAfter = 2.0;  // an early close comes this long after display
        std::string networkName = "LocalNetwork";
        std::string networkPlacement = "local_placement";
        double revenue = 0.01;
    };
    struct Banner {
        std::string bid = "silent";  // "answer", "fail" or "silent"
        double bidSeconds = 0.5;
        // How each refresh ends, "load" or "fail"; the last repeats; empty: no answer ever.
        std::vector<std::string> refreshes;
        double loadSeconds = 1.0;      // from creation to the first answer
        double refreshSeconds = 30.0;  // between answers while auto-refresh runs
        float height = 50.0f;          // density-independent
        std::string networkName = "LocalNetwork";
        std::string networkPlacement = "local_banner";
        double revenue = 0.001;
    };
    FullScreen rewarded;
    FullScreen interstitial{{}, 1.0, {}, 3.0, 1.0, "LocalNetwork", "local_placement", 0.005};
    Banner banner;

    // JSON text: {"rewarded": {"loads": ["fill"], "loadSeconds": 2, "shows": ["end"], ...},
    // "interstitial": {...}, "banner": {"bid": "answer", "refreshes": ["load"], ...}}; a
    // member "fillAfter": N is short for loads ["fill"] after N s (null: never).
    // Unknown words or types: false, with the reason; the script is then the default.
    static bool FromText(const std::string& text, LocalAdScript& out, std::string& error);
    // The player run's settings file; missing: the default, quietly; bad: logged, the default.
    static LocalAdScript FromFile(const std::string& path);
    // The file the app reads: $BUBBLE_AD_SCRIPT, else <persistent data>/local_ad_script.json.
    static std::string SettingsFilePath();
};

class LocalAdOverlay;

class LocalAdService : public IAdService, public IBannerBidService {
public:
    explicit LocalAdService(LocalAdScript script = {});
    ~LocalAdService() override;

    void SetScript(LocalAdScript script) { m_script = std::move(script); }
    const LocalAdScript& script() const { return m_script; }

    // IAdService
    int AddEventHandlers(AdFormat format, AdEventHandlers handlers) override;
    void RemoveEventHandlers(int id) override;
    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void CreateBanner(const std::string& adUnitId, int32_t position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float width) const override;
    std::string DebuggerText() const override;

    // IBannerBidService
    uint64_t CreateBannerRequest(int width, int height, const std::string& slotId, FailHandler onFail,
                                 SuccessHandler onSuccess) override;
    void Send(uint64_t request) override;
    void Dispose(uint64_t request) override;

    // Test hooks: fire an event as the outside service would (also for unknown ids).
    void RaiseLoaded(AdFormat format, const std::string& adUnitId);
    void RaiseLoadFailed(AdFormat format, const std::string& adUnitId, int code = -1);
    void RaiseDisplayed(AdFormat format, const std::string& adUnitId);
    void RaiseReward(const std::string& adUnitId);
    void RaiseHidden(AdFormat format, const std::string& adUnitId);
    void RaiseDisplayFailed(AdFormat format, const std::string& adUnitId);
    void RaiseClicked(AdFormat format, const std::string& adUnitId);

    // What the game asked for, for tests and the log.
    int loadRequests(AdFormat format) const;
    bool isShowing() const { return m_showing.active; }
    bool bannerCreated() const { return m_banner.created; }
    bool bannerVisible() const { return m_banner.visible; }
    const std::string& bannerUnit() const { return m_banner.unit; }
    int32_t bannerPosition() const { return m_banner.position; }
    const std::map<std::string, std::string>& bannerExtras() const { return m_banner.extras; }
    const std::map<std::string, std::any>& bannerLocalExtras() const { return m_banner.localExtras; }
    bool bannerAutoRefresh() const { return m_banner.autoRefresh; }
    int bidRequestsSent() const { return m_bidsSent; }
    int bidRequestsOpen() const { return static_cast<int>(m_bids.size()); }
    int hideBannerCalls() const { return m_banner.hideCalls; }

    static constexpr size_t kKeptResults = 6;
    // The latest results, oldest first (what the debugger screen lists).
    const std::vector<std::string>& lastResults() const { return m_results; }

    // Called by the overlay card when its ad ends (played out, closed early or tapped).
    void EndShow(bool playedOut);

private:
    struct Unit {
        bool ready = false;
        bool loading = false;
        size_t loadIndex = 0;
        size_t showIndex = 0;
        int loadRequests = 0;
        engine::TimerHandle timer;
    };
    struct Showing {
        bool active = false;
        AdFormat format = AdFormat::Rewarded;
        std::string unit;
        bool rewarded = false;
    };
    struct BannerState {
        std::string unit;
        int32_t position = TopCenter;
        bool created = false;
        bool loaded = false;
        bool visible = false;
        bool autoRefresh = false;
        size_t refreshIndex = 0;
        int hideCalls = 0;
        BannerColor color;
        std::map<std::string, std::string> extras;
        std::map<std::string, std::any> localExtras;
        engine::TimerHandle timer;
        engine::Ref<engine::GameObject> strip;
    };
    struct Bid {
        std::string slot;
        FailHandler onFail;
        SuccessHandler onSuccess;
        bool sent = false;
        engine::TimerHandle timer;
    };

    const LocalAdScript::FullScreen& ScriptOf(AdFormat format) const;
    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    AdInfo InfoOf(AdFormat format, const std::string& adUnitId) const;
    template <class F> void Each(AdFormat format, F&& f);
    void BannerAnswer();
    void DrawStrip();
    void ScheduleBanner(double seconds);
    void NoteResult(AdFormat format, const std::string& unit, const char* what);

    LocalAdScript m_script;
    std::map<int, std::pair<AdFormat, AdEventHandlers>> m_handlers;
    int m_nextHandlerId = 1;
    std::map<std::pair<AdFormat, std::string>, Unit> m_units;
    Showing m_showing;
    engine::Ref<engine::GameObject> m_card;
    BannerState m_banner;
    std::map<uint64_t, Bid> m_bids;
    uint64_t m_nextBid = 1;
    int m_bidsSent = 0;
    std::vector<std::string> m_results;
};

// The card drawn over the screen while a rewarded or interstitial ad shows.
class LocalAdOverlay : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(LocalAdOverlay)
public:
    void Begin(LocalAdService* service, AdFormat format, double duration, double closeAfter, bool closesEarly);
    void Update() override;
    void Tap();  // a tap on the card: closes it (early when not played out)
    void OnPointerClick(engine::PointerEventData&) override { Tap(); }
    void Detach() { m_service = nullptr; }

private:
    void Refresh();
    LocalAdService* m_service = nullptr;
    AdFormat m_format = AdFormat::Rewarded;
    double m_left = 0;
    double m_closeAt = -1;  // seconds left at which it closes early; < 0: plays out
    engine::Ref<engine::Text> m_label;
    bool m_done = false;
};

}  // namespace platform
