// The daily sign-in: a seven-day cycle, one sign-in per local date of the
// server time, and the count of login days with its retention reports.
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {

constexpr const char* kSignConfigError = "InitSignModel Error\uFF1A";
constexpr int32_t kCycleDays = 7;

int64_t LocalDayNumber(int64_t unixSeconds) {
    const engine::CivilTime t = TimeFormatUtil::UnixToLocalTime(unixSeconds, false);
    return engine::Clock::DaysFromCivil(t.year, t.month, t.day);
}

// The zone's offset at the last sign-in is kept beside the record (records from
// before it read as before). The local day of the last sign-in, in that zone,
// must be over: a zone change alone never opens a second sign-in on one day.
constexpr const char* kSignZoneKey = "SignDataZone";
constexpr int32_t kZoneUnknown = -1000000;

bool LastSignDayEnded(int64_t lastSign, int64_t now) {
    const int32_t zone = LocalSaveStore::Instance().Get(kSignZoneKey, kZoneUnknown);
    if (lastSign <= 0 || zone == kZoneUnknown) return true;
    const int64_t local = lastSign + zone;
    const int64_t day = TimeFormatUtil::kSecondsPerDay;
    const int64_t dayStart = local - ((local % day) + day) % day;
    return now >= dayStart + day - zone;
}

void ReportAtHighestLevel(const char* eventName) {
    AnalyticsHub::LogEvent(eventName, engine::ToText(PlayerDataHub::GetMaxPassedLevel()));
}

}  // namespace

void PlayerDataHub::InitSignIn() {
    LoadSignConfig();
    LoadSignInData();
    engine::Log::Info(engine::Format("SignIn: {0}, day {1} of the cycle, last sign-in {2}",
                                     m_SignModel ? "configured" : "closed", m_SignData->m_nSignedDay,
                                     m_SignData->m_lLastSignDay));
}

void PlayerDataHub::LoadSignConfig() {
    FeatureConfig::LoadOrLog(m_SignModel, SignConfigTable, SignConfigAsset, {}, kSignConfigError);
}

void PlayerDataHub::LoadSignInData() { m_SignData = SaveDataSerializer::Instance().Load<SignInData>(SignDataKey); }

void PlayerDataHub::SaveSignInData() { SaveRecord(m_SignData, SignDataKey); }

bool PlayerDataHub::CanSignInToday() {
    if (!m_SignModel || !m_SignData) return false;
    const int64_t server = TimeFormatUtil::serverTimestamp;
    if (server <= 0) return false;
    if (static_cast<int64_t>(GetMaxPassedLevel()) + 1 < m_SignModel->OpenLevel) return false;
    if (IsSameLocalDate(server, m_SignData->m_lLastSignDay)) return false;
    if (!LastSignDayEnded(m_SignData->m_lLastSignDay, server)) return false;
    if (m_SignData->m_nSignedDay > kCycleDays - 1) {
        m_SignData->m_nSignedDay = 0;  // a new cycle begins
        SaveSignInData();
    }
    return true;
}

bool PlayerDataHub::SignInToday() {
    if (!CanSignInToday()) return false;
    m_SignData->m_nSignedDay += 1;
    m_SignData->m_lLastSignDay = TimeFormatUtil::serverTimestamp;
    LocalSaveStore::Instance().Set(kSignZoneKey,
                                   engine::Clock::Get().LocalOffsetSeconds(TimeFormatUtil::serverTimestamp));
    SaveSignInData();
    return true;
}

const SignDayReward* PlayerDataHub::GetSignDayReward(int32_t day) {
    if (!m_SignModel) return nullptr;
    for (const SignDayReward& row : m_SignModel->RewardList)
        if (row.Day == day) return &row;
    return nullptr;
}

void PlayerDataHub::CountLoginDay() {
    SignInData& data = EnsureRecord(m_SignData, SignDataKey);
    const int64_t server = TimeFormatUtil::serverTimestamp;
    // Before the first server time there is no day to count (it would read as 1970).
    if (server <= 0 || IsSameLocalDate(server, data.m_LastSignData)) return;
    if (data.m_FirstSignDay == 0) data.m_FirstSignDay = server;
    data.m_SignDay = AddClamped(data.m_SignDay, 1);
    data.m_LastSignData = server;
    SaveSignInData();

    switch (data.m_SignDay) {
        case 8: ReportAtHighestLevel("Day7Level"); break;
        case 15: ReportAtHighestLevel("Day14Level"); break;
        case 31: ReportAtHighestLevel("Day30Level"); break;
        default: break;
    }
    switch (LocalDayNumber(server) - LocalDayNumber(data.m_FirstSignDay)) {
        case 30: ReportAtHighestLevel("Day30RetainedLevel"); break;
        case 14: ReportAtHighestLevel("Day14RetainedLevel"); break;
        case 7: ReportAtHighestLevel("Day7RetainedLevel"); break;
        default: break;
    }
}

}  // namespace game
