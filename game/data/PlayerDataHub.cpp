// The hub's core: the refresh, the first login of the day, the common flags,
// the settings and language, the debug flag and the store page.
#include "game/data/PlayerDataHub.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Sprite.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DebugLog.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameController.h"
#include "game/startup/GameServerApi.h"

namespace game {

namespace {

// The localization kit's name of a language; nothing for values outside the enumeration.
const char* LanguageName(LanguageType language) {
    switch (language) {
        case LanguageType::Em_English: return "English";
        case LanguageType::Em_Deutsch: return "Deutsch";
        case LanguageType::Em_Espanol: return "Espanol";
        case LanguageType::Em_Korea: return "Korea";
        case LanguageType::Em_Chinese: return "Chinese";
    }
    // Reached when a saved record holds a number without an enumerator: LoadSettings then falls
    // back to English, and SetLanguage leaves the kit's language as it is.
    return nullptr;
}

}  // namespace

// The closing slash lets a caller append a file name directly.
std::string PlayerDataHub::AppPersistentDataPath() { return engine::Application::persistentDataPath() + "/"; }

// What the hub offers its neighbours: the level loader, the level numbers, the
// cloud difficulty and the reload of its remote table.
void PlayerDataHub::ConnectNeighbours() {
    // The callbacks capture nothing, because the hub's functions are static, so none of them
    // depends on the lifetime of an object.
    LevelManager::Services& level = LevelManager::Instance().services;
    level.loadLevel = [](int32_t number) { return LoadLevelData(number); };
    level.maxLevel = [] { return GetMaxLevel(); };
    level.nextLevelToPlay = [] { return GetCurrentLevel(); };
    // Hands out the difficulty by value, so the registry holds no pointer into the cloud level
    // list, which a later refresh loads again. A level without cloud information gives nullopt,
    // which differs from a difficulty of 0.
    ConfigRegistry::SetCloudLevelDifficultyLookup([](int32_t number) -> std::optional<int32_t> {
        if (const CloudLevelInfo* info = FindCloudLevelInfo(number)) return info->Diff;
        return std::nullopt;
    });
    GameServerApi::RegisterConfigReload(RankConfigTable, [] { LoadRankConfig(true); });
    GameServerApi::RegisterConfigReload(WinInRowTable, [] { InitWinInRow(); });
    GameServerApi::RegisterConfigReload(ReviveTable, [] { LoadReviveConfig(); });
    GameServerApi::RegisterConfigReload(DailyAdTable, [] { LoadDailyAdConfig(); });
    // The true is the configuration-only flag: a new table replaces the model while the saved sale
    // stays as it is. RefreshForNewDay passes false to run the remaining steps too.
    GameServerApi::RegisterConfigReload(MegaSaleTable, [] { InitMegaSale(true); });
    GameServerApi::RegisterConfigReload(PiggyBankTable, [] { InitPiggyBank(true); });
    GameServerApi::RegisterConfigReload(PurchaseInRowTable, [] { InitPurchaseInRow(); });
    GameServerApi::RegisterConfigReload(PassCheckTable, [] { InitPassCheck(); });
    GameServerApi::RegisterConfigReload(TurntableTable, [] { LoadTurntableConfig(); });
}

bool PlayerDataHub::IsInLevelOfThisRun() {
    // The existence test comes first, so the question can be asked before there is a controller;
    // the answer is then false.
    return GameController::bCheckExist() && GameController::Instance().CurScene() == GameSceneKind::Game;
}

void PlayerDataHub::RefreshForNewDay() {
    ConnectNeighbours();
    // Asked once per refresh and kept, because the check stores the login time: a second call on
    // the same date would return false and the steps below would miss the new day.
    m_bIsTodayFirstLogin = CheckTodayFirstLogin();
    const bool newDay = m_bIsTodayFirstLogin;
    LoadCloudLevels();
    LoadCommonData();
    LoadPassedLevels();
    // The shop counts, the turntable and the daily advertisements receive newDay; the other steps
    // run the same way on every refresh.
    LoadShopDayBuyCounts(newDay);
    InitRankData();
    InitTurntable(newDay);
    InitWinInRow();
    LoadRemoveAdConfig();
    InitSignIn();
    InitPiggyBank(false);
    InitMegaSale(false);
    LoadSkillData();
    // Applies the saved language as well, so LanguageChange is sent here, ahead of the loads below
    // and of NextDay.
    LoadSettings();
    LoadEnergyRocketData();
    LoadGuidanceIds();
    LoadVoteData();
    LoadReviveConfig();
    InitDailyAd(newDay);
    InitPurchaseInRow();
    InitPassCheck();
    InitDecline();
    engine::Log::Info(
        engine::Format("RefreshForNewDay: every record loaded, \"NextDay\" sent (first login today {0})", newDay));
    // Sent last, so that listeners find the records loaded. It goes out on every refresh, also on
    // a repeated one the same day; listeners must read newDay to tell whether the date changed.
    GameEventBus::Instance().Send(GameEvents::NextDay, newDay);
}

// Compares calendar dates, not elapsed hours: a login at 23:59 followed by one at 00:01 counts as
// a new day. A clock set back to an earlier date does too.
bool PlayerDataHub::CheckTodayFirstLogin() {
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    LocalSaveStore& store = LocalSaveStore::Instance();
    const std::string last = store.Get(LastLoginDataKey, std::string());
    if (!last.empty()) {
        // A stored text that is not a number reads as 0, a date around the start of 1970, and so
        // leads to a new day instead of an error.
        const int64_t lastTime = engine::ParseInt64(last).value_or(0);
        if (IsSameLocalDate(now, lastTime)) return false;
    }
    // Written when the date differs or nothing is stored, so the value stays the time of the day's
    // first login.
    store.Set(LastLoginDataKey, engine::ToText(now));
    return true;
}

// ---- common data ----

void PlayerDataHub::LoadCommonData() {
    // Replaces the record in memory even if one is there, unlike EnsureRecord. A change not yet
    // saved would be lost, which is why the setters below save at once.
    m_UserCommonData = SaveDataSerializer::Instance().Load<UserCommonData>(CommonDataKey);
}

void PlayerDataHub::SaveCommonData() { SaveRecord(m_UserCommonData, CommonDataKey); }

bool PlayerDataHub::IsAdsRemoved() { return EnsureRecord(m_UserCommonData, CommonDataKey).bRemovedAd; }

void PlayerDataHub::SetRemovedAd(bool removed) {
    // The removal goes one way: false is ignored, so a caller cannot bring the advertisements back
    // through this method.
    if (!removed) return;
    EnsureRecord(m_UserCommonData, CommonDataKey).bRemovedAd = true;
    SaveCommonData();
}

bool PlayerDataHub::IsDirectEnterGame() { return EnsureRecord(m_UserCommonData, CommonDataKey).bDirectEnterGame; }

void PlayerDataHub::UpdateDirectEnterGame(bool on) {
    // The reverse of SetRemovedAd: this flag can be switched off here but not on, and a call with
    // true changes and saves nothing.
    if (on) return;
    EnsureRecord(m_UserCommonData, CommonDataKey).bDirectEnterGame = false;
    SaveCommonData();
}

// ---- settings ----

void PlayerDataHub::LoadSettings() {
    m_SettingData = SaveDataSerializer::Instance().Load<SettingData>(SettingDataKey);
    // Must come before SetLanguage, which would store the unknown number again and leave the kit
    // without a matching language.
    if (!LanguageName(m_SettingData->emLanguageType)) {
        engine::Log::Warning(engine::Format("SettingData: language {0} is not offered; English is used",
                                            static_cast<int32_t>(m_SettingData->emLanguageType)));
        m_SettingData->emLanguageType = LanguageType::Em_English;
    }
    // Goes through the setter rather than straight to the kit, so a language corrected above is
    // also written back to the saved record.
    SetLanguage(m_SettingData->emLanguageType);
}

void PlayerDataHub::SaveSettings() { SaveRecord(m_SettingData, SettingDataKey); }

bool PlayerDataHub::IsSoundMuted() { return EnsureRecord(m_SettingData, SettingDataKey).bMuteSound; }
bool PlayerDataHub::IsMusicMuted() { return EnsureRecord(m_SettingData, SettingDataKey).bMuteMusic; }

void PlayerDataHub::SetSoundMuted(bool muted) {
    // EnsureRecord loads the saved settings first when the slot is empty. The whole record is
    // written, so saving without that load would lose the music and language settings.
    EnsureRecord(m_SettingData, SettingDataKey).bMuteSound = muted;
    SaveSettings();
}

void PlayerDataHub::SetMusicMuted(bool muted) {
    EnsureRecord(m_SettingData, SettingDataKey).bMuteMusic = muted;
    SaveSettings();
}

LanguageType PlayerDataHub::GetLanguageType() { return EnsureRecord(m_SettingData, SettingDataKey).emLanguageType; }

// The record, the kit and the store are updated before the event, so a listener that calls
// GetLanguageType or reads localized text gets the new language. The event is sent even when the
// language is the same as before.
void PlayerDataHub::SetLanguage(LanguageType language) {
    EnsureRecord(m_SettingData, SettingDataKey).emLanguageType = language;
    if (const char* name = LanguageName(language)) engine::Localization::SetCurrentLanguage(name);
    SaveSettings();
    GameEventBus::Instance().Send(GameEvents::LanguageChange, language);
}

std::string PlayerDataHub::GetLanguageIconPath(int index) { return engine::Format(PathFormat, index); }

std::shared_ptr<engine::Sprite> PlayerDataHub::GetLanguageIcon(int index) {
    return engine::Resources::Load<engine::Sprite>(GetLanguageIconPath(index));
}

// ---- debug flag and store page ----

// The stored flag alone opens nothing: only a build whose game-service
// configuration sets isDebug (a missing configuration counts as off) honours it.
bool PlayerDataHub::IsDebugMode() {
    return DebugLog::IsDebugConfigured() && LocalSaveStore::Instance().Get(IsDebugKey, false);
}
// Stores the flag whatever the build; where isDebug is off, IsDebugMode still answers false
// afterwards.
void PlayerDataHub::SetDebugFlag(bool on) { LocalSaveStore::Instance().Set(IsDebugKey, on); }

// Both arguments are ignored; the result is what DeviceInfo reports.
bool PlayerDataHub::OpenStorePage(const std::string&, const std::string&) { return DeviceInfo::OpenStorePage(); }

// The hub's state is static and would carry over from one test to the next. Only memory is cleared
// here: a record still in the save store is loaded again at its next use.
void PlayerDataHub::ResetForTests() {
    pearlRushWin = mPearlRushShowed = mVenomRaceButtonIsShow = mVenomRaceButtonWasShown = false;
    mRemoveAdsShowed = m_bMegaSaleTipped = m_bShowPiggyBankTip = m_bPurInRowPoped = false;
    mVideoAdsCount = mIntersitialAdsCount = mPurchaseFlag = -1;
    // An empty slot, not a default record, is what makes EnsureRecord load again; SaveRecord
    // writes nothing while the slot is empty.
    m_UserCommonData.reset();
    m_SettingData.reset();
    m_bIsTodayFirstLogin = false;
    m_PassedLevelDataList.reset();
    m_listCloudLevelData.reset();
    mRankConfig = RankConfig{};
    m_AllRankData.reset();
    m_GuidancedIDList.reset();
    m_GuidancedTypeList.reset();
    m_SkillData.reset();
    m_listTempEndlessSkill.reset();
    m_SlectedItemToFight.reset();
    m_VoteData.reset();

    m_SignModel.reset();
    m_SignData.reset();
    m_TurnTableModel.reset();
    m_TurnTableData.reset();
    NormalModels.clear();
    CountModel.clear();
    m_DailyAdModel.reset();
    m_DailyAdData.reset();
    m_PassCheckModel.reset();
    m_PassCheckData.reset();
    m_nPassCheckCD = 0;
    m_emPassCheckStatus = PassCheckStatus::Em_WaitToStart;
    // Each feature's timer is stopped along with its fields; left running, it would tick on into
    // the next test and act on emptied records.
    m_PassCehckTimer.Stop();
    m_PiggyBankModel.reset();
    m_PiggyBankData.reset();
    m_emPiggyBank = PiggyBankState::Em_None;
    m_nPiggyBankCd = 0;
    m_Timer.Stop();
    m_MegaSaleModel.reset();
    m_MegaSaleData.reset();
    m_emMegaSale = MegaSaleState::Em_Going;
    m_nMegaSaleCD = 0;
    m_MegaSaleTimer.Stop();
    m_PurInRowModel.reset();
    m_PurInRowData.reset();
    m_emPurInRow = PurInRowState::Em_WaitToStart;
    m_nPurInRowCD = 0;
    m_PurInRowTimer.Stop();
    m_RemoveAdModel.reset();
    m_mapShopBuyDayCountDic.reset();
    m_ProperShopList.reset();
    m_WinInRowModel.reset();
    m_WinInRowData.reset();
    m_EnergyRocketData.reset();
    LastRocketRank = 0;
    m_listReveveModel.reset();
    DeclineModel.reset();
    _DeclineRewardModels.clear();
    _DeclineData.reset();
    _DeclineState = DeclineState::Em_Locked;
}

}  // namespace game
