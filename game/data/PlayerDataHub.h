#pragma once
// The player's saved progress for the life of the process: the common flags,
// the settings, the passed levels and cloud levels, the leaderboards, the guide
// progress, the skills, the rate popup and the record of every meta feature
// (each in its own PlayerDataHub<Feature>.cpp, following FeatureRecord.h). A
// static class: every record is loaded by RefreshForNewDay (start-up and each
// new day) and written back at once after every change; a record that is
// missing or unreadable in the store comes back fresh. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/board/LevelContentRecord.h"
#include "game/board/LevelDataPair.h"
#include "game/board/SelectedPreviewProp.h"
#include "game/data/CloudLevelInfo.h"
#include "game/data/DailyAdData.h"
#include "game/data/DeclineData.h"
#include "game/data/EnergyRocketData.h"
#include "game/data/FeatureRecord.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/data/MegaSaleData.h"
#include "game/data/PassCheckData.h"
#include "game/data/PassedLevelRecord.h"
#include "game/data/PiggyBankData.h"
#include "game/data/PurchaseInRowData.h"
#include "game/data/RankConfig.h"
#include "game/data/RankDataSet.h"
#include "game/data/RemoveAdConfig.h"
#include "game/data/ReviveConfig.h"
#include "game/data/SettingData.h"
#include "game/data/ShopPackConfig.h"
#include "game/data/SignInData.h"
#include "game/data/SkillUnlockData.h"
#include "game/data/TurntableData.h"
#include "game/data/UserCommonData.h"
#include "game/data/VoteData.h"
#include "game/data/WinInRowData.h"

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
    static constexpr const char* GoldenLeagueNeedPopKey = "GoldenLeagueNeedPop";
    static constexpr const char* VenomRaceEnterButtonKey = "VenomRaceEnterButtonIsShow";
    static constexpr const char* PearlRushEnterButtonKey = "PearlRushEnterButtonIsShow";
    // Engine stored settings without the store's prefix.
    static constexpr const char* VideoAdsKey = "VideoAds";
    static constexpr const char* InterstitialAdsKey = "IntersitialAds";  // spelled so
    static constexpr const char* D2Key = "D2";

    // ---- feature tables: remote key (and built-in name where it differs) ----
    static constexpr const char* SignConfigTable = "SignModel";
    static constexpr const char* SignConfigAsset = "SignConfig";
    static constexpr const char* TurntableTable = "Turntable";
    static constexpr const char* DailyAdTable = "DailyAdConfig";
    static constexpr const char* PassCheckTable = "PassCheckConfig";  // remote only
    static constexpr const char* PiggyBankTable = "PiggyBank";
    static constexpr const char* MegaSaleTable = "MegaSale";
    static constexpr const char* MegaSaleAsset = "MegaSaleConfig";
    static constexpr const char* PurchaseInRowTable = "PurchaseInRow";  // remote only
    static constexpr const char* RemoveAdTable = "RemoveAd";
    static constexpr const char* WinInRowTable = "WinInRow";
    static constexpr const char* ReviveTable = "ReveiveConfig";  // spelled so by the server
    static constexpr const char* ReviveAsset = "ReviveConfig";
    static constexpr const char* DeclineTable = "Decline";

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
    // Popups of later subsystems, opened by name.
    static constexpr const char* WinInRowUIPanel = "WinInRowUIPanel";
    static constexpr const char* PiggyBankAddAnimTip = "PiggyBankAddAnimTip";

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

    // ==== daily sign-in ====
    static inline std::optional<SignConfig> m_SignModel;
    static inline std::optional<SignInData> m_SignData;
    static void InitSignIn();
    static void LoadSignConfig();
    static void LoadSignInData();
    static void SaveSignInData();
    // Once per local date of the server time, from the open level on; never before a server time.
    static bool CanSignInToday();
    static bool SignInToday();
    static const SignDayReward* GetSignDayReward(int32_t day);
    // A new login day (of the server time) is counted and its retention events reported.
    static void CountLoginDay();

    // ==== lucky wheel ====
    static inline std::optional<TurntableConfig> m_TurnTableModel;
    static inline std::optional<TurntableData> m_TurnTableData;
    // Wheel slots and count boxes, cached from the first configuration that has them.
    static inline std::vector<TurntableSlotConfig> NormalModels;
    static inline std::vector<TurntableSlotConfig> CountModel;
    static void InitTurntable(bool isNewDay);
    static void LoadTurntableConfig();
    static void LoadTurntableData(bool isNewDay);
    static void SaveTurntableData();
    static bool IsTurntableOpen();
    static bool HasTurntableSpins();  // daily spins only
    // The wheel's one automatic opening per installation.
    static bool TryPopTurntable();
    static void UseFreeTurntableSpin();
    static void ConsumeTurntableSpin();
    // A 1-based wheel slot drawn by weight; 0 without slots.
    static int32_t RollTurntableReward();
    static const std::vector<TurntableSlotConfig>& GetTurntableNormalRewards();
    static const std::vector<TurntableSlotConfig>& GetTurntableCountRewards();
    static const std::vector<TurntableSlotConfig>& GetTurntableRewards(int32_t kind);
    // 0 below the box's spin count, 1 claimable, 2 claimed.
    static int32_t GetTurntableCountRewardState(int32_t boxIndex);
    // Claiming the last box starts the boxes again from no spins.
    static void MarkTurntableCountRewardClaimed(int32_t boxIndex);
    static float GetTurntableProgress();

    // ==== daily advertisement rewards ====
    static inline std::optional<DailyAdConfig> m_DailyAdModel;
    static inline std::optional<DailyAdData> m_DailyAdData;
    static void InitDailyAd(bool isNewDay);
    static void LoadDailyAdConfig();
    static void LoadDailyAdData(bool isNewDay);
    static void SaveDailyAdData();
    static bool IsDailyAdAvailable();
    static const DailyAdReward* GetDailyAdReward(int32_t stage);
    static void SetDailyAdWatchedCount(int32_t count);

    // ==== pass ====
    static inline std::optional<PassCheckConfig> m_PassCheckModel;
    static inline std::optional<PassCheckData> m_PassCheckData;
    static inline int32_t m_nPassCheckCD = 0;
    static inline PassCheckStatus m_emPassCheckStatus = PassCheckStatus::Em_WaitToStart;
    static inline FeatureCountdown& m_PassCehckTimer = *new FeatureCountdown();  // spelled so
    static void InitPassCheck(bool unused = false);
    // State and seconds from the season window; "PassCheckMsg" and the countdown follow.
    static void RefreshPassCheckState();
    static void NotifyPassCheckState();
    static void SavePassCheckData();
    static const PassLevelConfig* GetPassLevelConfig(int32_t level);
    static const PassLevelConfig* GetPassLevelConfigByExp(int32_t level);
    static bool IsPassMaxLevel(int32_t level);
    static bool CanGainPassExp();
    static bool AddPassCheckExp(int32_t exp);
    // The last won level's experience; an amount not applied yet moves into the pending one first.
    static bool SetFightPassExp(int32_t exp, int32_t factor);
    // The last won level's experience joins the pending experience.
    static void ApplyFightPassExp();
    static void MarkPassRewardClaimed(int32_t passLevel, int32_t rewardIndex);
    static bool IsPassRewardClaimed(int32_t passLevel, int32_t rewardIndex);
    static void MarkPassCheckBought();

    // ==== piggy bank ====
    static inline std::optional<PiggyBankConfig> m_PiggyBankModel;  // only a table with usable tiers
    static inline std::optional<PiggyBankData> m_PiggyBankData;
    static inline PiggyBankState m_emPiggyBank = PiggyBankState::Em_None;
    static inline int32_t m_nPiggyBankCd = 0;
    static inline FeatureCountdown& m_Timer = *new FeatureCountdown();
    static void InitPiggyBank(bool configOnly);
    static void RefreshPiggyBankState();
    static void NotifyPiggyBankState();
    static void SavePiggyBankData();
    // The current tier (its index kept in range); null without a configuration.
    static const PiggyBankTierConfig* GetPiggyBankTier();
    static float GetPiggyBankFillRatio();
    static std::tuple<PiggyBankState, int32_t, int32_t> GetPiggyBankStatus();  // state, seconds, coins
    // Coins a won level adds (never past the capacity); -1 for none.
    static int32_t GetPiggyBankCoinsToAdd(int32_t stars);
    // Adds a won level's coins through the coins-added popup, which runs the
    // then-action; without coins (or popup) the then-action runs at once.
    static void AddPiggyBankCoinsWithTip(int32_t stars, Action thenAction);
    // Saved at once; reaching the tier's second mark starts the vanish timer.
    static void AddPiggyBankCoins(int32_t coins, const PiggyBankTierConfig& tier);
    // After the bank's purchase: its coins, the bank emptied and the next tier.
    static std::vector<RewardItem> ClaimPiggyBank();
    static void RecheckPiggyBankOpen();
    static bool TryShowPiggyBankTip();

    // ==== mega sale ====
    static inline std::optional<MegaSaleConfig> m_MegaSaleModel;
    static inline std::optional<MegaSaleData> m_MegaSaleData;
    static inline MegaSaleState m_emMegaSale = MegaSaleState::Em_Going;
    static inline int32_t m_nMegaSaleCD = 0;
    static inline FeatureCountdown& m_MegaSaleTimer = *new FeatureCountdown();
    static void InitMegaSale(bool configOnly);
    static void RefreshMegaSaleState();
    static void DispatchMegaSaleMsg();
    static bool IsMegaSaleRunning();
    static void OnMegaSaleBought();
    static bool TryShowMegaSaleTip();

    // ==== purchase streak ====
    static inline std::optional<PurchaseInRowConfig> m_PurInRowModel;
    static inline std::optional<PurchaseInRowData> m_PurInRowData;
    static inline PurInRowState m_emPurInRow = PurInRowState::Em_WaitToStart;
    static inline int32_t m_nPurInRowCD = 0;
    static inline FeatureCountdown& m_PurInRowTimer = *new FeatureCountdown();
    static void InitPurchaseInRow(bool unused = false);
    static void RefreshPurchaseInRowState();
    static void UpdatePurchaseInRow();
    static void DispatchPurInRowMsg();
    static const PurchaseInRowStepConfig* GetPurchaseInRowStep(int32_t stepId);
    static void MarkPurchaseInRowStepGot(const PurchaseInRowStepConfig* step);
    static bool TryPopPurchaseInRow();

    // ==== remove-ads offer and advertisement counters ====
    static inline std::optional<RemoveAdConfig> m_RemoveAdModel;
    static void LoadRemoveAdConfig();
    static bool CanOfferRemoveAds();
    static bool TryShowRemoveAdsPopup();
    static int32_t GetVideoAdsCount();
    static void IncrementVideoAdsCount();
    static void CopyVideoAdsCountToD2();
    static int32_t GetInterstitialAdsCount();
    static void AddInterstitialAdCount();

    // ==== shop day counts ====
    static inline std::optional<std::map<int32_t, int32_t>> m_mapShopBuyDayCountDic;
    static inline std::optional<std::vector<ShopPackConfig>> m_ProperShopList;
    static void LoadShopDayBuyCounts(bool isNewDay);
    static int32_t GetShopDayBuyCount(int32_t packId);
    // refreshList false: counted and saved, the list rebuilt later by the caller (a purchase
    // counts with its grant; the pack leaves when the reward popup closes).
    static void AddShopDayBuyCount(int32_t packId, int32_t count, bool refreshList = true);
    // The shop's packs less those sold out today and, once ads are removed, the remove-ads pack.
    static void RefreshShopList();

    // ==== win streak ====
    static inline std::optional<WinInRowConfig> m_WinInRowModel;
    static inline std::optional<WinInRowData> m_WinInRowData;
    static void InitWinInRow(bool unused = false);
    static bool IsWinInRowOpen();
    static int32_t GetWinInRowProgress();
    // One won level; the streak panel (when due) runs the then-action, else it runs at once.
    static void AddWinInRowProgress(int32_t wins, Action thenAction);
    static bool ShouldShowWinInRowPanel();
    static void SetWinInRowForceQuit(bool on);
    static void ResetWinInRowIfOpen();
    static std::vector<int32_t> GetWinInRowRewards();
    static void SaveWinInRowData();
    // A level given up or quit: the streak breaks and one energy is spent.
    static void OnLevelQuit();

    // ==== energy rocket ====
    static inline std::optional<game::EnergyRocketData> m_EnergyRocketData;
    static inline int32_t LastRocketRank = 0;  // the rank before the last change
    static bool IsEnergyRocketOpen();
    static void LoadEnergyRocketData();
    static void SaveEnergyRocketData();
    static void OnEnergyRocketLevelStart();
    static void OnEnergyRocketLevelWon();
    static void OnEnergyRocketLevelLost();
    static bool IsEnergyRocketMaxRank();
    static bool ShouldOpenEnergyRocketPanel();

    // ==== revive prices ====
    static inline std::optional<std::vector<ReviveConfig>> m_listReveveModel;  // spelled so
    static void LoadReviveConfig(bool unused = false);
    // The row of that revive, else the last row, else the default price.
    static ReviveConfig GetReviveConfig(int32_t reviveCount);

    // ==== decline challenge ====
    static inline std::optional<DeclineConfig> DeclineModel;
    static inline std::vector<DeclineLevelReward> _DeclineRewardModels;
    static inline std::optional<DeclineData> _DeclineData;
    static inline DeclineState _DeclineState = DeclineState::Em_Locked;
    static void InitDecline();
    static DeclineData& GetDeclineData();
    static void SaveDeclineData();
    static bool IsDeclineOpen();
    static bool IsDeclineFinished();
    static int64_t GetDeclineEndTime();  // 0 when not started
    static bool IsDeclineExpired();
    static void UpdateDeclineState();
    static bool IsDeclineNotFinished();
    static void StartDeclineFirstOpen();
    static void ClearDeclineFirstPop();
    static void RestartDeclineTimer();
    static void ResetDecline();
    static void SetDeclineCurLevel(int32_t level);
    static void SyncDeclineLastLevel();
    static void SetDeclineRewardBoxClaimCount(int32_t count);
    static bool IsDeclineRewardLevel(int32_t level);
    static int32_t GetDeclineBoxLevel(int32_t level);
    static std::vector<RewardItem> GetDeclineRewardItems(int32_t level);

    // ==== live-event flags ====
    static bool IsGoldenLeagueNeedPop();
    static void SetGoldenLeagueNeedPop(bool on);
    static bool IsVenomRaceEnterButtonShown();
    static void SetVenomRaceEnterButtonShown(bool on);
    static bool IsPearlRushEnterButtonShown();
    static void SetPearlRushEnterButtonShown(bool on);
    static bool ConsumePearlRushShowed();
    // The race button's first showing after a won level, reported once per run.
    static bool TryMarkVenomRaceReady();

    // Tests only: every record and flag back to its start value.
    static void ResetForTests();

private:
    // A level of this run is being played: its forced-quit marks are set on purpose,
    // so a refresh now (a new day, a remote table) must not read them as a closed game.
    static bool IsInLevelOfThisRun();
    // The block of `size` numbers holding the value: "101-110".
    static std::string BlockLabel(int32_t value, int32_t size);
    static void ConnectNeighbours();
    static void ApplyRankList(const JsonNode* data, RankListKind kind);
    static void UploadOwnRank();
};

}  // namespace game
