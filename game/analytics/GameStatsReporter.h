#pragma once
// Where the level flow, the economy and the ad front report the statistics
// facts of the game: each operation writes its debug line, hands the business
// record to the business reporter when reportBusiness is set, then sends its
// named events through EventLogSender.

#include <string>

#include "game/analytics/TrackEventRecord.h"

namespace game {

class GameStatsReporter {
public:
    static void ReportGameStart(TrackEventRecord& record, bool reportBusiness);
    static void ReportEnterLevel(int level, TrackEventRecord& record, bool retry, bool reportBusiness);
    static void ReportLevelFinish(int level, TrackEventRecord& record, bool reportBusiness);
    static void ReportLevelFailed(int level, TrackEventRecord& record, bool reportBusiness);
    static void ReportRevive(int level, TrackEventRecord& record, bool reportBusiness);
    static void ReportPropChange(bool cost, const std::string& prop, TrackEventRecord& record, bool reportBusiness);
    // channel is not used.
    static void ReportStoreBuy(const std::string& channel, const std::string& product, TrackEventRecord& record,
                               bool reportBusiness);
    // The event goes before the business record here.
    static void ReportSuperEnergy(int amount, TrackEventRecord& record, bool reportBusiness);
    static void ReportInterstitialAd();
    static void ReportRewardVideo(const std::string& placement);
};

}  // namespace game
