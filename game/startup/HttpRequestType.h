#pragma once
// The kinds of game-server requests; each names a fixed path (HttpConfig::GetPath).
// Names as the server protocol has them, "SingnUp" included.

#include <cstdint>

namespace game {

enum class HttpRequestType : int32_t {
    GetTimestamp = 0,
    GetAllActivity = 1,
    GetAppConfig = 2,
    GetActivityConfig = 3,
    GroupRankingSignUp = 4,
    GroupRankingReport = 5,
    UpdateGameData = 6,
    GetGameData = 7,
    SailingRaceSignUp = 8,
    SailingRaceReport = 9,
    SaveDataReport = 10,
    GetSaveData = 11,
    DataMigrationGenerateCode = 12,
    DataMigrationCheckCode = 13,
    DataMigrationCallBack = 14,
    DataMigrationIsSynced = 15,
    DataMigrationGetUserId = 16,
    WeeklyRaceSignUp = 17,
    WeeklyRaceReport = 18,
    PearlRushSignUp = 19,
    PearlRushReport = 20,
    SoloRaceSingnUp = 21,
    SoloRaceReport = 22,
    TeamworkButterflySignUp = 23,
    TeamworkButterflyReport = 24,
    DataReporting_Single = 25,
    DataReporting_List = 26,
};

inline constexpr int kHttpRequestTypeCount = 27;

}  // namespace game
