#pragma once
// The game's only way to the ad mediation service: rewarded videos,
// interstitials and the banner, and the reports of every paid impression.
// Main thread only. A scene-object singleton; when it starts it adds a
// MainThreadDispatcher to its object.
//
// Each show ends once for its caller, with one handler call: a rewarded video
// with AD_SUCCESS (when the reward is earned), AD_Video_Display_Failed or
// AD_Video_Dismiss (closed without a reward); an interstitial with
// AD_Interstitial_SUCCESS (on display) or AD_Interstitial_Display_Failed.
// Every show keeps its own handler; a show that is not started keeps nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/analytics/AdImpressionInfo.h"
#include "game/framework/MonoSingleton.h"
#include "game/shop/ads/AdFormatManager.h"
#include "game/shop/ads/AdResult.h"
#include "game/shop/ads/BannerAdManager.h"

namespace game {

class AdMediationManager : public MonoSingleton<AdMediationManager> {
    ENGINE_COMPONENT(AdMediationManager)
public:
    void Start() override;

    void Init();
    bool IsCanShow() const;
    bool ShowVideo(AdResultHandler handler, const std::string& placement);
    bool CanShowInterstital() const;
    bool ShowInterstitial(AdResultHandler handler, const std::string& placement);
    bool IsCanShowBanner() const;
    void ShowBanner();
    void HideBanner(const std::string& placement);
    float GetBannerHeight() const;
    bool CurrentIsShowBanner() const { return m_isRealShowBanner; }
    bool IsRealShowBanner() const { return m_isRealShowBanner; }
    void OnMediationEventReceived(const std::string& message);

    void OnVideoReport(const AdImpressionInfo& info, const std::string& placement);
    void OnInterstitialReport(const AdImpressionInfo& info, const std::string& placement);

    engine::Ref<RewardAdsManager> mReward;
    engine::Ref<InterstitialAdsManager> mInterstitial;
    std::function<void()> onBannerLoad;
    std::unique_ptr<BannerAdManager> adBannerManager;
    bool isInited = false;

private:
    // One show's caller; its handler is called at most once.
    struct ShowRequest {
        AdResultHandler handler;
        bool ended = false;
    };
    void ShowVideoResult(ShowRequest& request, AdResult result, const std::string& networkName,
                         const std::string& networkPlacement, const std::string& tag, double revenue);
    void ShowInterstitialResult(ShowRequest& request, AdResult result, const std::string& networkName,
                                const std::string& networkPlacement, const std::string& tag, double revenue);
    static void End(ShowRequest& request, AdResult result, const std::string& networkName,
                    const std::string& networkPlacement);
    using ResultStep = void (AdMediationManager::*)(ShowRequest&, AdResult, const std::string&, const std::string&,
                                                    const std::string&, double);
    // Starts one show on a format's manager; its endings go to `step` while this front lives.
    bool Show(AdFormatManager* manager, const char* what, AdResultHandler handler, const std::string& placement,
              ResultStep step);

    bool m_isRealShowBanner = false;
};

}  // namespace game
