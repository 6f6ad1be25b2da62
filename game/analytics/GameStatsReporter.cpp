/*
 * Turns facts of play into named events, with an optional business record beside them. Apart from
 * game start and super energy, every fact goes out under two event names with the same value, so a
 * change to one usually concerns the other. Level finish, interstitials and rewarded videos also
 * inform AdMilestoneReporter, after their events are sent.
 */
#include "game/analytics/GameStatsReporter.h"

#include "engine/core/Format.h"
#include "game/analytics/AdMilestoneReporter.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/framework/DebugLog.h"

namespace game {

namespace {
// With the flag off the record is left untouched, while the named events still go out. The record
// is passed on by non-const reference, so a caller should not count on it staying unchanged.
void Business(TrackEventRecord& record, bool reportBusiness) {
    if (reportBusiness) TallomereEventTrack::Instance().Report(record);
}
// EventLogSender catches what a tracker throws, so a failing tracker does not keep the second
// event or the milestone step from running.
void Send(const std::string& name, const std::string& value) { EventLogSender::Instance().LogEvent(name, value, {}); }
}  // namespace

void GameStatsReporter::ReportGameStart(TrackEventRecord& record, bool reportBusiness) {
    DebugLog::Log("statics:  reportGameStart");
    Business(record, reportBusiness);
    Send("StartGame", "1");
}

void GameStatsReporter::ReportEnterLevel(int level, TrackEventRecord& record, bool retry, bool reportBusiness) {
    const std::string l = engine::ToText(level);
    DebugLog::Log("statics:  reportEnterLevel :" + l);
    Business(record, reportBusiness);
    Send("levelStart", l);
    // The first event is the same for both cases; only this one tells them apart. A retry of level
    // 7 sends levelStart 7, then LevelRetry 7.
    Send(retry ? "LevelRetry" : "LevelEnter", l);
}

void GameStatsReporter::ReportLevelFinish(int level, TrackEventRecord& record, bool reportBusiness) {
    const std::string l = engine::ToText(level);
    DebugLog::Log("statics:  reportfFinishLevel :" + l);
    Business(record, reportBusiness);
    Send("levelFinish", l);
    Send("LevelSuccess", l);
    AdMilestoneReporter::ReportLevelMilestone(level);
}

void GameStatsReporter::ReportLevelFailed(int level, TrackEventRecord& record, bool reportBusiness) {
    const std::string l = engine::ToText(level);
    DebugLog::Log("statics:  reportFailedLevel :" + l);
    Business(record, reportBusiness);
    Send("levelLose", l);
    Send("LevelFailed", l);
}

void GameStatsReporter::ReportRevive(int level, TrackEventRecord& record, bool reportBusiness) {
    const std::string l = engine::ToText(level);
    DebugLog::Log("statics:  reportRevive");
    Business(record, reportBusiness);
    Send("levelRevive", l);
    Send("GameRevive", l);
}

void GameStatsReporter::ReportPropChange(bool cost, const std::string& prop, TrackEventRecord& record,
                                         bool reportBusiness) {
    DebugLog::Log("statics:  PropGet");
    Business(record, reportBusiness);
    // The two names differ in more than their first letter: a gain sends "propsGet" and then
    // "PropGet", without the s, while a cost sends "propsCost" and "PropsCost".
    Send(cost ? "propsCost" : "propsGet", prop);
    Send(cost ? "PropsCost" : "PropGet", prop);
}

void GameStatsReporter::ReportStoreBuy(const std::string&, const std::string& product, TrackEventRecord& record,
                                       bool reportBusiness) {
    DebugLog::Log("statics:  reportShoppingInMall");
    Business(record, reportBusiness);
    Send("StoreBuy", product);
    Send("mart", product);
}

void GameStatsReporter::ReportSuperEnergy(int amount, TrackEventRecord& record, bool reportBusiness) {
    DebugLog::Log("statics:  Report SuperEnergy ");
    Send("SuperEnergy", engine::ToText(amount));
    Business(record, reportBusiness);
}

// Takes no business record and no placement: both events carry a constant "1", whereas a rewarded
// video sends its placement as the value.
void GameStatsReporter::ReportInterstitialAd() {
    DebugLog::Log("statics:  interstitialAds ");
    Send("InterVideo", "1");
    Send("interstitialAds", "1");
    AdMilestoneReporter::OnInterstitialShown();
}

void GameStatsReporter::ReportRewardVideo(const std::string& placement) {
    DebugLog::Log("statics:  reportWatchAd ");
    Send("RewardVideo", placement);
    Send("showVideoAd", placement);
    AdMilestoneReporter::OnRewardedAdWatched();
}

}  // namespace game
