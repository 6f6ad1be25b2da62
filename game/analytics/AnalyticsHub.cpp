/*
 * Passes each report to the senders concerned and starts the event tracker at most once per
 * process. Impressions and purchases call InitEventTracking themselves, so a start that was
 * refused earlier is tried again with each of them. Both run inside Dropping, which keeps
 * exceptions away from the caller. The started and allowed flags are the only state kept here.
 */
#include "game/analytics/AnalyticsHub.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/BizReportChannel.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/analytics/TrackEventRecord.h"
#include "game/analytics/VarnosilHoseTrack.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/DebugLog.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/UserPrefsData.h"

namespace game {

namespace {
bool& Started() {
    static bool started = false;
    return started;
}
// Starts as true, so tracking is allowed until SetEventTrackingAllowed says otherwise.
bool& Allowed() {
    static bool allowed = true;
    return allowed;
}

// Runs report at once on the caller's thread; what only names the method in the log. The second
// handler is needed for thrown values that do not derive from std::exception.
template <class F> void Dropping(const char* what, F&& report) {
    try {
        report();
    } catch (const std::exception& e) {
        engine::Log::Warning(engine::Format("AnalyticsHub.{0} failed, dropped: {1}", what, e.what()));
    } catch (...) {
        engine::Log::Warning(engine::Format("AnalyticsHub.{0} failed, dropped", what));
    }
}
}  // namespace

VarnosilHoseConfigModel AnalyticsHub::BuildIdentity() {
    VarnosilHoseConfigModel m;
    auto& prefs = UserPrefsData::Instance();
    // Without a channel, app_name keeps the model's default.
    if (auto* channel = TallomereEventTrack::Channel()) m.app_name = channel->AppName();
    m.app_version = engine::Application::version();
    m.user_id = prefs.GetUserId();
    m.country_code = prefs.GetUserCountry();
    // The country stored for the player comes first; the device's is only the fallback.
    if (m.country_code.empty()) m.country_code = DeviceInfo::GetCountryCode();
    m.bundle_id = engine::Application::identifier();
    m.android_id = DeviceInfo::GetDeviceId();
    m.gaid = DeviceInfo::GetAdvertisingId();
    // Both pairs of fields carry the same two device values: idfa repeats gaid and idfv repeats
    // android_id.
    m.idfa = m.gaid;
    m.idfv = m.android_id;
    m.attribution = prefs.GetAttributionData();
    m.media_source = AttributionDataHandler::Instance().GetUserCategory();
    // Follows the build: a release build neither logs every request nor picks the development domain.
    m.in_debug_mode = BuildSettings::IsDebugBuild();
    return m;
}

// The flag is read where the tracker starts; changing it does not touch Started.
void AnalyticsHub::SetEventTrackingAllowed(bool allowed) { Allowed() = allowed; }
bool AnalyticsHub::EventTrackingAllowed() { return Allowed(); }

void AnalyticsHub::InitEventTracking() {
    if (Started() || !Allowed()) return;
    // The text itself is not used here, only whether the asset loads. When it is missing, Started
    // stays false and a later call tries again.
    if (!engine::Resources::LoadText(kTrackerConfigAsset)) {
        engine::Log::Error("NetworkConfig 设置不存在");
        return;
    }
    // Set before the tracker is touched, so an exception in the steps below does not lead to a
    // second start and a second set of launch events.
    Started() = true;
    const VarnosilHoseConfigModel model = BuildIdentity();
    auto& tracker = VarnosilHoseTrack::Instance();
    // The identity has to be in place before the first events are tracked.
    tracker.Config(model);
    tracker.TrackFirstLaunchEvent();
    tracker.TrackLaunchEvent();
    // The conversion data may name the player's campaign: only whether it is there.
    engine::Log::Warning(std::string("y1y2 InitVarnosilTrack !!! ") +
                         (model.attribution.empty() ? "no attribution data" : "attribution data present"));
    // Without attribution data the start sends no channel confirmation.
    if (!model.attribution.empty()) ReportChannelConfirm();
}

bool AnalyticsHub::EventTrackingStarted() { return Started(); }

// The business record has no name and value pair, so the event name travels as its action and the
// value as its channel.
void AnalyticsHub::LogEvent(const std::string& eventName, const std::string& value) {
    EventLogSender::Instance().LogEvent(eventName, value, {});
    TrackAdEventRecord record;
    record.action = eventName;
    record.channel = value;
    TallomereEventTrack::Instance().Report(record);
}

void AnalyticsHub::ReportRewardAd(const std::string& placement, bool business) {
    GameStatsReporter::ReportRewardVideo(placement);
    // The first argument tells the ad kinds apart: 0 here for rewarded, 1 below for interstitial.
    if (business) TallomereEventTrack::Instance().ReportAD(0, placement);
    EventLogSender::Instance().LogEvent("reward_ad", placement, {});
}

void AnalyticsHub::ReportInterstitialShown(const std::string& placement, bool business) {
    GameStatsReporter::ReportInterstitialAd();
    if (business) TallomereEventTrack::Instance().ReportAD(1, placement);
    DebugLog::Log("y1y2 : ShowInterstitialEvent ");
}

void AnalyticsHub::ReportVideoImpression(const AdImpressionInfo& info, const std::string& placement) {
    ReportAdImpression(VarnosilAdEventNameEnum::video_imp, info, placement);
}

void AnalyticsHub::ReportInterstitialImpression(const AdImpressionInfo& info, const std::string& placement) {
    ReportAdImpression(VarnosilAdEventNameEnum::interstitial_imp, info, placement);
}

void AnalyticsHub::ReportAdImpression(VarnosilAdEventNameEnum kind, const AdImpressionInfo& info, const std::string&) {
    // The tracker's start is inside the guard too, so a failing start cannot break the ad flow
    // either.
    Dropping("ReportAdImpression", [&] {
        DebugLog::Log(engine::Format("y1y2  ReportAdEvent  : {0}  Ecpm:{1}", EventName(kind), info.Ecpm()));
        // The tracker starts itself when an event comes before the start-up's call.
        InitEventTracking();
        VarnosilHoseTrack::Instance().TrackAdEvent(kind, info.AdId(), info.Ecpm());
    });
}

void AnalyticsHub::ReportPurchase(double price, const std::string& title, const std::string& currency,
                                  const std::string& productId, const std::string& order, const std::string& flag) {
    Dropping("ReportPurchase", [&] {
        InitEventTracking();
        // The tracker takes currency before title, the reverse of this method's parameters. All of
        // them are strings, so the compiler would not notice a swap.
        VarnosilHoseTrack::Instance().TrackIAPEvent(price, currency, title, productId, order, flag);
    });
}

void AnalyticsHub::ReportChannelConfirm() { VarnosilHoseTrack::Instance().TrackChannelConfirmEvent(); }

// With Started false again, the next start sends the launch events once more.
void AnalyticsHub::ResetForTests() {
    Started() = false;
    Allowed() = true;
}

}  // namespace game
