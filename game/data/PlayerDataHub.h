#pragma once
// The player's saved progress for the life of the process: the common flags,
// the settings, the passed levels and cloud levels, the leaderboards, the guide
// progress, the skills and the rate popup (the meta features add theirs). A
// static class: every record is loaded by RefreshForNewDay (start-up and each
// new day) and written back at once after every change; a record that is
// missing or unreadable in the store comes back fresh. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/LevelContentRecord.h"
#include "game/board/LevelDataPair.h"
#include "game/data/CloudLevelInfo.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/data/PassedLevelRecord.h"
#include "game/data/RankConfig.h"
#include "game/data/RankDataSet.h"
#include "game/data/SelectedPreviewProp.h"
#include "game/data/SettingData.h"
#include "game/data/SkillUnlockData.h"
#include "game/data/UserCommonData.h"
#include "game/data/VoteData.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class JsonNode;

class PlayerDataHub {
public:
    using Action = std::function<void()>;
    PlayerDataHub() = delete;

    // ---- save keys ----
    static constexpr const char* CloudLevelDataKey = "CloudLevelData";
    static constexpr const char* CommonDataKey = "CommonData";
    static constexpr const char* DailyAdDataKey = "DailyAdData";
    static constexpr const char* _DeclineDataKey = "DeclineData";
    static constexpr const char* EnergyRocketKey = "EnergyRocketData";
    static constexpr const char* GuidanceData = "GuidanceData";
    static constexpr const char* GuidanceTypeData = "GuidanceTypeData";
    static constexpr const char* PassedLevelDataKey = "PassedLevelData";
    static constexpr const char* MegaSaleDataKey = "MegaSaleData";
    static constexpr const char* PassCheckDataKey = "PassCheckDataKey";
    static constexpr const char* PiggyBankDataKey = "PiggyBankData";
    static constexpr const char* PurInRowDataKey = "PurInRowDataKey";
    static constexpr const char* RankDataKey = "RankData";
    static constexpr const char* SettingDataKey = "SettingData";
    static constexpr const char* ShopDataKey = "ShopPackDayBuyCountDic";
    static constexpr const char* SignDataKey = "SignData";
    static constexpr const char* SkillDataKey = "SkillData";
    static constexpr const char* TurntableDataKey = "TurnTableData";
    static constexpr const char* VoteDataKey = "VoteData";
    static constexpr const char* WinInRowDataKey = "WinInRowData";
    // Plain values of the local store.
    static constexpr const char* LastLoginDataKey = "LastLoginData";
    static constexpr const char* IsDebugKey = "isDebug";
    static constexpr const char* GoldenLeagueBadgeKey = "GoldenLeagueBadge";

    // ---- constants ----
    static constexpr const char* EnterLevelPreviewPanel = "EnterLevelPreviewPanel";
    static constexpr const char* GameUIPanel = "GameUIPanel";
    static constexpr const char* PathFormat = "Sprites/Atlas/SetingLanguageUI/Icon_{0}";  // spelled so in the assets
    static constexpr const char* CloudLevelFolderName = "CloudLevel/";
    static constexpr const char* RankConfigTable = "RankConfig";
    static constexpr int32_t DeclineMaxLevel = 15;
    static constexpr int32_t MaxRocketRank = 10;
    static constexpr int32_t GoldenLeagueStartLevel = 100000;  // stage s is level 100000 + s
    static constexpr int32_t DeclineStartLevel = 110000;       // challenge level k is level 110000 + k
    static constexpr int32_t kHeadIconCount = 16;

    // ---- run state (never saved) ----
    static inline bool pearlRushWin = false;
    static inline bool mPearlRushShowed = false;
    static inline bool mVenomRaceButtonIsShow = false;
    static inline bool mVenomRaceButtonWasShown = false;
    static inline bool mRemoveAdsShowed = false;
    static inline bool m_bMegaSaleTipped = false;
    static inline bool m_bShowPiggyBankTip = false;
    static inline bool m_bPurInRowPoped = false;
    static inline int32_t mVideoAdsCount = -1;  // -1: not read yet
    static inline int32_t mIntersitialAdsCount = -1;
    static inline int32_t mPurchaseFlag = -1;

    // ---- records (empty until the first refresh) ----
    static inline std::optional<UserCommonData> m_UserCommonData;
    static inline std::optional<SettingData> m_SettingData;
    static inline bool m_bIsTodayFirstLogin = false;
    static inline std::optional<std::vector<PassedLevelRecord>> m_PassedLevelDataList;
    static inline std::optional<std::vector<CloudLevelInfo>> m_listCloudLevelData;
    static inline RankConfig mRankConfig;
    static inline std::optional<RankDataSet> m_AllRankData;
    static inline std::optional<std::vector<int32_t>> m_GuidancedIDList;
    static inline std::optional<std::vector<std::string>> m_GuidancedTypeList;
    static inline std::optional<SkillUnlockData> m_SkillData;
    static inline std::optional<std::vector<int32_t>> m_listTempEndlessSkill;
    static inline std::optional<std::vector<SelectedPreviewProp>> m_SlectedItemToFight;  // spelled so
    static inline std::optional<VoteData> m_VoteData;

    // The engine's persistent data folder plus "/": root of the cloud level files.
    static std::string AppPersistentDataPath();

    // ==== core ====
    // Loads every record, asks the server for newer levels and dispatches "NextDay".
    static void RefreshForNewDay();
    // True, and "LastLoginData" written, when the last login lies on another local calendar day.
    static bool CheckTodayFirstLogin();

    static void LoadCommonData();
    static void SaveCommonData();
    static bool IsAdsRemoved();
    static void SetRemovedAd(bool removed);  // false changes nothing
    static bool IsDirectEnterGame();
    static void UpdateDirectEnterGame(bool on);  // true changes nothing

    static void LoadSettings();  // also applies the stored language
    static void SaveSettings();
    static bool IsSoundMuted();
    static bool IsMusicMuted();
    static void SetSoundMuted(bool muted);
    static void SetMusicMuted(bool muted);
    static LanguageType GetLanguageType();
    static void SetLanguage(LanguageType language);
    static std::string GetLanguageIconPath(int index);
    static std::shared_ptr<engine::Sprite> GetLanguageIcon(int index);

    static bool IsDebugMode();
    static void SetDebugFlag(bool on);
    static bool OpenStorePage(const std::string& unused1, const std::string& unused2);

    // ==== passed levels ====
    static void LoadPassedLevels();
    // Writes the list, unlocks the skills up to the next level and refreshes the own rank progress.
    static void SavePassedLevels();
    static const PassedLevelRecord* FindPassedLevel(int32_t level);
    static int32_t GetLevelStars(int32_t level);
    static int32_t GetMaxPassedLevel();
    static int32_t GetTotalStars();
    static int32_t GetMaxLevel();  // the number of main-line levels
    static bool IsJumpHomeLevelReached();
    // A won level: decline and golden-league levels go to their events; a main
    // level keeps its best stars and score. Always true.
    static bool RecordLevelResult(int32_t level, int32_t stars, int32_t score);
    // GM tools.
    static void MarkLevelsPassedUpTo(int32_t level);
    static void RemovePassedLevel(int32_t level);
    // The next level to play: the main line, then the golden-league stages.
    static int32_t GetCurrentLevel();
    static std::string GetLevelRangeLabel(int32_t level);
    static std::string GetLevelDisplayText(int32_t level);

    // ==== level contents ====
    // The level's file model (from its cloud copy or the built-in file, moves
    // adjusted) and its board; null when unreadable. LevelNumber is the level asked for.
    static std::shared_ptr<LevelDataPair> LoadLevelData(int32_t level);
    // The moves after the A/B-test rescale and the version rule (exposed for tests).
    static void AdjustMoves(LevelInfo& info);
    // (holds item 20003 with its countdown running, difficulty 0..2)
    static std::pair<bool, int32_t> GetLevelDifficultyInfo(int32_t level);
    static std::string GetLevelBackgroundPath(int32_t level);
    static void SetLevelBackground(engine::Image* image, int32_t level);

    // ==== cloud levels ====
    static void LoadCloudLevels();
    static void ReadCloudLevelList();
    static void SaveCloudLevelList();
    static const CloudLevelInfo* FindCloudLevelInfo(int32_t level);
    static int32_t GetCloudLevelVersion(int32_t level);
    static int32_t GetMaxCloudLevelId();
    // "count-version" runs over levels 1..max, joined by "#" (2-2#1-5).
    static std::string BuildCloudLevelVersionRuns();
    static std::string GetCloudLevelFolder();
    static std::string GetCloudLevelFilePath(int32_t level);
    static std::optional<LevelContentRecord> GetCloudLevelFromLocal(int32_t level);
    // The record as the level's file, written whole; false (logged) when it could not be written.
    static bool SaveCloudLevelToLocal(int32_t level, const LevelContentRecord* record);
    static void SaveLevelContentDetail(const LevelContentRecord& record);
    static void OnCloudLevelIdsReply(bool success, const JsonNode* data);
    static void OnCloudLevelDetailsReply(bool success, const JsonNode* data);
    static constexpr size_t kCloudLevelBatch = 10;
    static constexpr int32_t kMaxCloudLevelNumber = DeclineStartLevel + DeclineMaxLevel;

    // ==== rankings ====
    static void LoadRankConfig(bool unused = false);
    static void InitRankData();
    // The stored list when it is fresh enough; otherwise nothing, and a pull starts.
    static const std::vector<RankEntry>* GetRankList(RankListKind kind);
    static bool IsWorldRankPullDue();
    static bool IsCountryRankPullDue();
    static void OnCountryRankReply(bool success, const JsonNode* data);
    static void OnWorldRankReply(bool success, const JsonNode* data);
    // The own entry's place in a list (World, else the country list); the own
    // entry with defaultRanking when it is not in the list.
    static std::pair<RankEntry, int32_t> GetOwnRank(RankListKind kind);
    static const RankEntry* GetOwnRankEntry();
    static std::string GetPlayerNickName();
    static int32_t GetHeadId();
    static void SetNickName(const std::string& name);
    static void SetHeadId(int32_t headId);
    static void UpdateOwnRankProgress(int32_t maxLevel, int32_t stars);
    static void RefreshOwnRankProgress();
    static void RefreshRankLists(RankListKind kind);
    // Puts the own entry into the list, sorted, cut and numbered.
    static void MergeOwnRankEntry(std::vector<RankEntry>& list, const RankEntry& own);
    static void ResetRankData();
    static void SaveRankData();
    // A new entry of this player: the device id, "player", a random head and the current progress.
    static RankEntry NewRankEntry();
    static int32_t GetGoldenLeagueBadge();
    static void SetGoldenLeagueBadge(int32_t badge);
    static int32_t GetGoldenLeagueStage();
    static void OnGoldenLeagueLevelWon();
    static std::string FormatRankText(int32_t rank);
    static std::string GetHeadIconPath(int32_t headId);
    static std::shared_ptr<engine::Sprite> GetHeadIcon(int32_t headId);

    // ==== guides ====
    static void LoadGuidanceIds();
    static void SaveGuidanceIds();
    static void LoadGuidanceTypes();
    static void SaveGuidanceTypes();
    static bool IsGuidanceDone(int32_t id);
    static void MarkGuidanceDone(const GuidanceConfigRow* row);
    // The first guide for this panel and level (or the first new ball type of
    // the running level), shown; otherwise the callback runs at once.
    static void TryShowGuidance(const std::string& panelName, int32_t level, Action callback);
    // Step `step` (from 1) of the row on the guide overlay; past the last step the
    // overlay closes, the row is done and the callback runs.
    static void ShowGuidanceStep(const GuidanceConfigRow* row, int step, Action callback);

    // ==== skills ====
    static void LoadSkillData();
    static void SaveSkillData();
    static bool IsSkillUnlocked(int32_t itemId);
    static void UnlockSkill(int32_t itemId);
    static void SetSkillSelected(int32_t itemId, bool selected);
    // Unlocks the level-unlocked skills (types 1 and 2) up to the level; type 2 is also selected.
    static void UnlockSkillsUpTo(int32_t level);
    static bool IsPreviewItemSelected(int32_t itemId);
    static void AddTempEndlessSkill(int32_t id);
    static bool IsTempEndlessSkill(int32_t id);
    static void ClearTempEndlessSkills();
    static void AddSelectedFightItem(const SelectedPreviewProp& item);
    static void ClearSelectedFightItems();

    // ==== rate popup ====
    static void LoadVoteData();
    static void SaveVoteData();
    static bool IsVoteDue(int32_t level);
    static void TryShowVotePanel(int32_t level, Action callback);
    static void CountVoteOpen(int unused = 0);
    static void MarkVoted();

    // Tests only: every record and flag back to its start value.
    static void ResetForTests();

private:
    // The block of `size` numbers holding the value: "101-110".
    static std::string BlockLabel(int32_t value, int32_t size);
    static void ConnectNeighbours();
    static void ApplyRankList(const JsonNode* data, RankListKind kind);
    static void UploadOwnRank();
};

}  // namespace game
