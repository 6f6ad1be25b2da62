/*
 * Starts the outside services in an order ruled by the player's consent. OnInit does the local
 * steps, then the stored or freshly asked answer travels as an "InitAds" message to the handler
 * registered in Awake, so Awake must come first. The first such message fixes the answer for the
 * run and, if it is yes, starts attribution, crash reporting and the advertising id lookup. Ads
 * and the analytics check also wait for the first frame. Event tracking comes last, once the
 * attribution service has answered and either the id lookup or the mediation has reported.
 */
#include "game/startup/ThridManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AdReportCounter.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/SocialTracker.h"
#include "game/framework/DebugLog.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/JsonNode.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/GameService.h"
#include "game/startup/HttpService.h"
#include "game/startup/ShopFrontHooks.h"
#include "platform/CrashReporter.h"
#include "platform/start/NativeMessages.h"
#include "platform/start/OutsideServices.h"

namespace game {

namespace {
platform::OutsideServices& Outside() { return platform::OutsideServices::Get(); }

// "true"/"false" in any case; anything else is no boolean.
std::optional<bool> ParseBool(const std::string& text) {
    std::string t;
    // Lowers ASCII letters only, whatever the locale. "TRUE" matches, but " true" with a space or
    // "1" does not.
    for (char c : text) t += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}
}  // namespace

void ThridManager::Awake() {
    // Every handler tests this reference before the call, so a message that arrives after the
    // component is gone does nothing.
    engine::Ref<ThridManager> self(this);
    auto to = [self](void (ThridManager::*method)(const std::string&)) {
        return [self, method](const std::string& text) {
            if (self) (self.get()->*method)(text);
        };
    };
    // Messages go through the dispatcher, so one must drain from the first frame on.
    MainThreadDispatcher::Instance();
    platform::NativeMessages::SetDeliverer(
        [](std::function<void()> work) { MainThreadDispatcher::Enqueue(std::move(work)); });
    platform::NativeMessages::Register(kObjectName, "handleGaid", to(&ThridManager::handleGaid));
    platform::NativeMessages::Register(kObjectName, "InitAds", to(&ThridManager::InitAds));
    platform::NativeMessages::Register(kObjectName, "onMediationEventReceived",
                                       to(&ThridManager::onMediationEventReceived));
}

void ThridManager::OnDestroy() { platform::NativeMessages::Unregister(kObjectName); }

void ThridManager::OnInit() {
    if (_Init) return;
    _Init = true;
    StartServices();
}

bool ThridManager::StoredConsentGranted() {
    return engine::Settings::HasKey(kConsentKey) && engine::Settings::GetString(kConsentKey) == "true";
}

void ThridManager::StartServices() {
    // The object takes the same name its message handlers are registered under.
    gameObject()->SetName(kObjectName);
    // Until the answer is in, nothing is tracked; a stored "yes" allows it at once.
    AnalyticsHub::SetEventTrackingAllowed(StoredConsentGranted());
    ProgressionAnalytics::SetCollectionAllowed(StoredConsentGranted());
    GameService::Instance().OnInit();
    HttpService::Instance().OnInit();
    Outside().SetScreenSleepDisabled(true);
    // Local steps: they send nothing anywhere.
    auto& prefs = UserPrefsData::Instance();
    // Zero stands for not recorded yet, so later starts keep the first time.
    if (prefs.GetFirstInstallTime() == 0) prefs.SetFirstInstallTime(AdReportCounter::GetUtcSeconds());
    AdValueReporter::Instance().Init();
    // Everything outside waits for the player's answer, stored or asked now.
    if (engine::Settings::HasKey(kConsentKey)) {
        // The stored answer takes the same route as a fresh one, which leaves InitAds as the one
        // place that acts on it. Stored text other than "true" counts as a refusal there.
        platform::NativeMessages::Send(kObjectName, "InitAds", engine::Settings::GetString(kConsentKey));
        return;
    }
    engine::Ref<ThridManager> self(this);
    Outside().AskConsent([self](bool granted) {
        if (self) self->OnConsentAnswered(granted);
    });
}

void ThridManager::OnConsentAnswered(bool granted) {
    // Saved before the message goes out, so the next start finds the key and does not ask again.
    engine::Settings::SetString(kConsentKey, granted ? "true" : "false");
    engine::Settings::Save();
    platform::NativeMessages::Send(kObjectName, "InitAds", granted ? "true" : "false");
}

void ThridManager::StartOutsideServices(bool granted) {
    // Set for a refusal too: it means that an answer exists, not that it was yes. InitAds tests it
    // so that a second message cannot run these steps again.
    m_answered = true;
    m_granted = granted;
    DeviceInfo::SetAdvertisingIdAllowed(granted);
    AnalyticsHub::SetEventTrackingAllowed(granted);
    ProgressionAnalytics::SetCollectionAllowed(granted);
    // A refusal ends here, before attribution, the crash reporter and the id lookup. Ads still
    // start later, from OnServicesStart.
    if (!granted) {
        engine::Log::Info("ThridManager: no consent; tracking stays off and ads run non-personalised");
        return;
    }
    engine::Ref<ThridManager> self(this);
    mAttributionInit.Start(
        SdkConfigAccess::GetAttributionDevKey(), SdkConfigAccess::GetAppId(),
        [self](const std::string& text) {
            if (self) self->OnConversionData(text);
        },
        [self](const std::string& error) {
            if (self) self->OnConversionDataFailed(error);
        });
    EventLogSender::Instance().Init(kGroupName);
    Outside().InitCrashReporter(SdkConfigAccess::GetCrashReporterAppId());
    Outside().EnableCrashHandler();
    DeviceInfo::StartAdvertisingIdLookup([self](bool ok) {
        if (self) self->OnAdvertisingIdReady(ok);
    });
    SocialSdkHelper::Init();
    EventLogSender::Instance().LogEvent("game_open", "1", {});
}

void ThridManager::Start() {
    m_firstFrame = true;
    // If the answer came before this first frame, InitAds held the services back and they start
    // here; if it comes later, InitAds starts them itself.
    if (m_answered) OnServicesStart();
}

void ThridManager::OnServicesStart() {
    // Start and InitAds both lead here, and later "InitAds" messages do so again.
    if (m_servicesStarted) return;
    m_servicesStarted = true;
    if (m_granted) {
        engine::Ref<ThridManager> self(this);
        Outside().CheckAnalyticsDependencies([self](const std::string& status) {
            if (self) self->OnAnalyticsDependenciesChecked(status);
        });
    }
    InitMarivaneAds();
}

void ThridManager::OnAnalyticsDependenciesChecked(const std::string& status) {
    // Any other status leaves analytics off, while the ads go ahead, as they do not wait for this
    // check.
    if (status == "Available") {
        AnalyticsTracker::Instance().Init();
        return;
    }
    engine::Log::Error("ThridManager: the analytics service is missing dependencies (" + status +
                       "); it stays off until the next start");
}

void ThridManager::Update() { PrefsStore::Instance().Save(false); }

void ThridManager::InitAds(const std::string& text) {
    const bool granted = text == "true";
    if (!m_answered) StartOutsideServices(granted);
    // Consent can be withdrawn during a run but not gained. After a first "false", a later "true"
    // still passes false, because m_granted keeps the first answer; after a first "true", a later
    // "false" passes false.
    Outside().SetMediationHasUserConsent(granted && m_granted);
    if (m_firstFrame) OnServicesStart();
}

void ThridManager::InitMarivaneAds() {
    // Set only past the answer check below, so a call that comes too early does not use up the one
    // start.
    if (mInitAds) return;
    if (!m_answered) {
        // Called early (the consent hook): the answer comes first.
        engine::Log::Info("ThridManager: ads wait for the consent answer");
        return;
    }
    auto& o = Outside();
    o.InitBidder(SdkConfigAccess::GetBidAppKey());
    o.SetBidderLogging(true);
    o.SetBidderGeolocation(m_granted);
    o.SetBidderCustomMraidPolicy();
    o.SetBidderMediationName(SdkConfigAccess::GetMediationShortName());
    o.SetBidderMraidVersions({"1.0", "2.0", "3.0"});
    DebugLog::Log("ThridManager: InitMarivaneAds");
    mInitAds = true;
    o.SetMediationSdkKey(SdkConfigAccess::GetMediationSdkKey());
    // The device id is handed over only with consent.
    o.SetMediationUserId(m_granted ? DeviceInfo::GetDeviceId() : std::string());
    engine::Ref<ThridManager> self(this);
    o.InitializeMediation([self] {
        if (self) self->OnMediationInitialized();
    });
    // The hook has to be filled by now: mInitAds is already set, so a later call returns before
    // reaching it.
    if (const auto& init = ShopFrontHooks::Get().initAds) init();
    else standin::NoteOnce("no ad front connected: ads are not initialised");
}

void ThridManager::handleGaid(const std::string& text) {
    const auto ok = ParseBool(text);
    if (!ok) {
        // Logs only the length, not the text received.
        engine::Log::Warning("ThridManager.handleGaid: not a boolean (" + std::to_string(text.size()) +
                             " characters); ignored");
        return;
    }
    const bool isOK = *ok;
    // The result is passed on through the main-thread queue instead of being handled inside this
    // call.
    MainThreadDispatcher::Enqueue([isOK] { DeviceInfo::OnAdvertisingIdResult(isOK); });
}

void ThridManager::onMediationEventReceived(const std::string& text) {
    if (const auto& received = ShopFrontHooks::Get().onMediationEvent) received(text);
    else standin::NoteOnce("no ad front connected: a mediation event is dropped");
}

void ThridManager::OnConversionData(const std::string&) {
    DebugLog::Log("ThridManager: attribution conversion data arrived");
    mConversionReceived = true;
    CheckStartEventTracking();
}

void ThridManager::OnConversionDataFailed(const std::string&) {
    // A failure is the service's answer too: waiting on would keep tracking off all run.
    DebugLog::Log("ThridManager: attribution conversion data failed; counted as arrived");
    mConversionReceived = true;
    CheckStartEventTracking();
}

void ThridManager::OnAdvertisingIdReady(bool) {
    auto& prefs = UserPrefsData::Instance();
    // An id already stored is kept, and an empty lookup result does not overwrite anything.
    if (prefs.GetAdvertiseId().empty()) {
        const std::string id = DeviceInfo::GetAdvertisingId();
        if (!id.empty()) prefs.SetAdvertiseId(id);
    }
    // Set whether or not the lookup succeeded, so a device without an id does not hold tracking
    // back.
    mIdOrAdsReady = true;
    CheckStartEventTracking();
}

void ThridManager::OnMediationInitialized() {
    // Shares its flag with the id lookup: whichever reports first is enough.
    mIdOrAdsReady = true;
    CheckStartEventTracking();
}

void ThridManager::CheckStartEventTracking() {
    DebugLog::Log(std::string("ThridManager: id or ads ready ") + (mIdOrAdsReady ? "True" : "False") + ", conversion " +
                  (mConversionReceived ? "True" : "False"));
    // Runs after each report, in whatever order they come. Say conversion data arrives first: this
    // returns. Mediation then reports and tracking starts; when the id lookup reports third,
    // mEventTrackingStarted stops a second start.
    if (!mIdOrAdsReady || !mConversionReceived) return;
    DebugLog::Log("ThridManager: starting event tracking");
    // Only with consent: without it no conversion data ever arrives, this is a guard.
    if (!mEventTrackingStarted && m_granted) {
        mEventTrackingStarted = true;
        AnalyticsHub::InitEventTracking();
    }
}

std::string ThridManager::GameUserId() const {
    // The game-server user record ("userData", kept by the live events' ServerGameData).
    try {
        const JsonNode root = JsonNode::Parse(engine::Settings::GetString("userData"));
        // Only a text id counts: {"id":"42"} gives "42", while a numeric id, a missing one or a
        // root that is no object falls through to the empty result, as does an exception from
        // parsing.
        if (const auto* id = root.is_object() ? root.Find("id") : nullptr; id && id->is_string()) return id->AsString();
    } catch (const std::exception&) {}
    return {};
}

std::string ThridManager::getGameData() const { return UserPrefsData::Instance().GetLastPlayInfo(); }

}  // namespace game
