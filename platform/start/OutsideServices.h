#pragma once
// How the game starts the outside services: the attribution service (with its
// conversion callbacks), the analytics dependency check, the crash reporter,
// the ad mediation service and the banner bidding service, the screen's sleep
// timer, and the consent form. Here a local stand-in: every call goes to one
// journal, nothing leaves the machine, and tests and headless runs script the
// answers (conversion data, a failure, a delay; the dependency status; the
// consent answer). Keys are taken but never journalled or logged: the journal
// says only whether one was given. Callbacks run on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceJournal.h"

namespace platform {

// The attribution service's four callbacks, each with one text.
struct AttributionCallbacks {
    std::function<void(const std::string&)> conversionDataReceived;
    std::function<void(const std::string&)> conversionDataFailed;
    std::function<void(const std::string&)> appOpenAttributionReceived;
    std::function<void(const std::string&)> appOpenAttributionFailed;
};

class OutsideServices {
public:
    // The settings of headless runs (environment).
    static constexpr const char* kConsentEnv = "BUBBLE_CONSENT";                 // "yes" / "no"; unset: the form asks
    static constexpr const char* kConversionEnv = "BUBBLE_CONVERSION";           // the conversion data text
    static constexpr const char* kConversionFailEnv = "BUBBLE_CONVERSION_FAIL";  // a failure text
    static constexpr const char* kConversionDelayEnv = "BUBBLE_CONVERSION_DELAY_MS";

    static OutsideServices& Get();
    static void ResetForTests();

    // --- attribution
    void InitAttribution(const std::string& devKey, const std::string& appId, AttributionCallbacks callbacks);
    // Delivers the scripted answer: data or a failure, after the delay (0: the next main-thread drain).
    void StartAttribution();
    void ScriptConversionData(std::string text, int delayMs = 0);
    void ScriptConversionFailure(std::string text, int delayMs = 0);
    // Holds the answer until DeliverConversion (tests).
    void HoldConversion(bool hold) { m_holdConversion = hold; }
    bool DeliverConversion();
    bool AttributionStarted() const { return m_attributionStarted; }

    // --- analytics dependency check: the status on the main thread ("Available" when all are there)
    void CheckAnalyticsDependencies(std::function<void(const std::string& status)> done);
    void ScriptAnalyticsDependencies(std::string status) { m_dependencyStatus = std::move(status); }

    // --- crash reporter
    void InitCrashReporter(const std::string& appId);
    void EnableCrashHandler();
    bool CrashHandlerEnabled() const { return m_crashHandler; }

    // --- ad mediation
    void SetMediationSdkKey(const std::string& key);
    void SetMediationUserId(const std::string& id);
    void SetMediationHasUserConsent(bool consent);
    // The initialised notification comes on the main thread (held with HoldMediation).
    void InitializeMediation(std::function<void()> initialized);
    void HoldMediation(bool hold) { m_holdMediation = hold; }
    bool FinishMediationInit();
    std::optional<bool> MediationConsent() const { return m_mediationConsent; }

    // --- banner bidding
    void InitBidder(const std::string& appKey);
    void SetBidderLogging(bool on);
    void SetBidderGeolocation(bool on);
    void SetBidderCustomMraidPolicy();
    void SetBidderMediationName(const std::string& name);
    void SetBidderMraidVersions(const std::vector<std::string>& versions);
    std::optional<bool> BidderGeolocation() const { return m_geolocation; }

    // --- device
    void SetScreenSleepDisabled(bool disabled);

    // --- consent form: the stored answer is the caller's; this only asks.
    // With the setting the answer comes on the next drain; else it waits for Answer (the prompt or a test).
    void AskConsent(std::function<void(bool granted)> answered);
    bool ConsentAsked() const { return static_cast<bool>(m_consentAnswer); }
    // Whether an unanswered form shows its prompt on screen (tests switch it off).
    void SetShowPrompt(bool show) { m_showPrompt = show; }
    void AnswerConsent(bool granted);

    ServiceJournal& journal() { return m_journal; }
    // The journal's entries as "operation name" texts, oldest first.
    std::vector<std::string> Calls() const;

private:
    OutsideServices();
    void Note(const std::string& operation, const std::string& detail = {});
    void Deliver(std::function<void()> action, int delayMs);

    ServiceJournal m_journal;
    AttributionCallbacks m_attribution;
    bool m_attributionStarted = false;
    bool m_holdConversion = false;
    bool m_conversionIsFailure = false;
    bool m_conversionScripted = false;
    std::string m_conversionText;
    int m_conversionDelayMs = 0;
    std::function<void()> m_heldConversion;
    std::string m_dependencyStatus = "Available";
    bool m_crashHandler = false;
    bool m_holdMediation = false;
    std::function<void()> m_heldMediation;
    std::optional<bool> m_mediationConsent;
    std::optional<bool> m_geolocation;
    std::function<void(bool)> m_consentAnswer;
    bool m_showPrompt = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace platform
