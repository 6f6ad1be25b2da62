/*
 * Holds one player group's switches and limits as plain values, with defaults set in the member
 * initialisers. Fields lists the members under their table names, so a reader can fill the record
 * by name. The configuration registry swaps in a whole new record on each load, and code such as
 * the level mapping or a new EnergyData reads the current one.
 */
#pragma once
// The A/B-test record (remote table "appConfig"): switches features and tunes
// limits per player group. A new record carries the defaults; a table that sets
// only some members keeps the defaults of the others.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct ABTestConfig {
    int32_t GroupID = 0;
    int32_t AdReviveTimes = 1;
    int32_t AdAddEnergyBallTimes = 1;
    int32_t InsertAdOpenLevel = 7;
    int32_t InsertAdShowGap = 90;
    int32_t BannerOpenLevel = 0;
    // With "3,12" here, level 3 plays file 50003.
    std::string UseMap50000;  // levels "3,12" whose files are taken 50000 numbers higher
    // Consulted only for levels that UseMap50000 does not list: a level in both lists gets the
    // 50000 offset.
    std::string UseMap60000;
    bool BanGuide = false;
    int32_t EnergyRocketOpenLevel = 99999999;
    bool AutoEnergyBall = true;
    std::vector<std::vector<int32_t>> ChangeLevelDifficulty;  // [from level, to level, percentage]
    bool RewardAdCoverInsertAd = true;
    int32_t UseEndlessEnergyModel = 50;
    int32_t AdAddEnergyModel = 10;
    int32_t ExtraBallFailTime = 5;
    std::vector<std::string> NeedADDouble = {"TurnReward", "TurnBoxReward", "LevelChest"};
    bool CloseLevelChest = true;
    int32_t ShowAdPreviewPropsFailTime = 1;
    // A newly constructed EnergyData starts with this much energy.
    int32_t ABMaxEnergy = 10;
    int32_t TaskOpenLevel = 10;
    std::string UseHotUpdateDefaultPackageVersion;  // "min,max" app version codes
    bool OpenAnalytics_LevelUseBall = false;
    bool OpenAnalytics_LevelScore = false;
    bool InsertAdFailResetGap = false;
    std::string ChangeHotUpdateAssetsRequestUrl;

    // The quoted names are the table's keys, so changing one cuts the member off from delivered
    // tables. A new member needs a line here too, otherwise it keeps its default whatever the
    // table says.
    template <class V> void Fields(V& v) {
        v("GroupID", GroupID);
        v("AdReviveTimes", AdReviveTimes);
        v("AdAddEnergyBallTimes", AdAddEnergyBallTimes);
        v("InsertAdOpenLevel", InsertAdOpenLevel);
        v("InsertAdShowGap", InsertAdShowGap);
        v("BannerOpenLevel", BannerOpenLevel);
        v("UseMap50000", UseMap50000);
        v("UseMap60000", UseMap60000);
        v("BanGuide", BanGuide);
        v("EnergyRocketOpenLevel", EnergyRocketOpenLevel);
        v("AutoEnergyBall", AutoEnergyBall);
        v("ChangeLevelDifficulty", ChangeLevelDifficulty);
        v("RewardAdCoverInsertAd", RewardAdCoverInsertAd);
        v("UseEndlessEnergyModel", UseEndlessEnergyModel);
        v("AdAddEnergyModel", AdAddEnergyModel);
        v("ExtraBallFailTime", ExtraBallFailTime);
        v("NeedADDouble", NeedADDouble);
        v("CloseLevelChest", CloseLevelChest);
        v("ShowAdPreviewPropsFailTime", ShowAdPreviewPropsFailTime);
        v("ABMaxEnergy", ABMaxEnergy);
        v("TaskOpenLevel", TaskOpenLevel);
        v("UseHotUpdateDefaultPackageVersion", UseHotUpdateDefaultPackageVersion);
        v("OpenAnalytics_LevelUseBall", OpenAnalytics_LevelUseBall);
        v("OpenAnalytics_LevelScore", OpenAnalytics_LevelScore);
        v("InsertAdFailResetGap", InsertAdFailResetGap);
        v("ChangeHotUpdateAssetsRequestUrl", ChangeHotUpdateAssetsRequestUrl);
    }
};

}  // namespace game
