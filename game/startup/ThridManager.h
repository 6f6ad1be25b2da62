#pragma once
// Starts the outside services ("Thrid": the game's own spelling, kept on
// purpose) and receives the device side's messages by name (handleGaid,
// InitAds, onMediationEventReceived). Once a frame it lets the stored-settings
// store flush.
//
// Nothing outside starts before the player has answered the consent form;
// the answer is stored ("outside_services_consent") and reaches the manager
// as the InitAds message. "true": attribution, the event-log trackers, the
// crash reporter, the advertising-id lookup, the social network service and
// "game_open", in that order, then the analytics check and personalised ads.
// Anything else: tracking stays off, the advertising id reads empty, and ads
// run non-personalised without geolocation.
//
// The maker's event tracking starts once: after the conversion data (or its
// failure, which is an answer too) and the first of the advertising id and
// the mediation start. Main thread only.

#include <string>

#include "game/analytics/AttributionCallbackReceiver.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class ThridManager : public MonoSingleton<ThridManager> {
    ENGINE_COMPONENT(ThridManager)
public:
    static constexpr const char* kObjectName = "ThridManager";
    static constexpr const char* kConsentKey = "outside_services_consent";
    static constexpr const char* kGroupName = "group_1";

    ThridManager() = default;
    ThridManager(const ThridManager&) = default;

    void OnInit() override;
    // Whether an earlier run stored a "yes" (the launch asks before the manager starts).
    static bool StoredConsentGranted();
    void InitMarivaneAds();
    std::string GameUserId() const;
    std::string getGameData() const;

    // The device side's messages.
    void handleGaid(const std::string& text);
    void InitAds(const std::string& text);
    void onMediationEventReceived(const std::string& text);

    // The gate's callbacks.
    void OnConversionData(const std::string& text);
    void OnConversionDataFailed(const std::string& error);
    void OnAdvertisingIdReady(bool succeeded);
    void OnMediationInitialized();
    void CheckStartEventTracking();

    bool IdOrAdsReady() const { return mIdOrAdsReady; }
    bool EventTrackingStarted() const { return mEventTrackingStarted; }
    bool ConversionReceived() const { return mConversionReceived; }
    bool Initialised() const { return _Init; }
    bool AdsStarted() const { return mInitAds; }
    bool ConsentAnswered() const { return m_answered; }
    bool ConsentGranted() const { return m_granted; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetForTests() { MonoSingleton<ThridManager>::ResetForTests(); }

private:
    void StartServices();
    void StartOutsideServices(bool granted);
    void OnServicesStart();
    void OnAnalyticsDependenciesChecked(const std::string& status);
    void OnConsentAnswered(bool granted);

    AttributionInit mAttributionInit;
    bool mIdOrAdsReady = false;
    bool mEventTrackingStarted = false;
    bool mConversionReceived = false;
    bool _Init = false;
    bool mInitAds = false;
    bool m_answered = false;
    bool m_granted = false;
    bool m_firstFrame = false;  // OnServicesStart is due (waits for the answer)
    bool m_servicesStarted = false;
};

}  // namespace game
