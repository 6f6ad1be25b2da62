/*
 * Keeps the first-launch time in Settings, derives the stay time from it and hands the tracker's
 * domain and routes to VarnosilHoseAPIBaseHelper. StaySeconds reads through GetInitTime, which
 * reads through GetInitTimeString, so asking for the stay time also stores a first-launch time if
 * none exists.
 */
#include "game/analytics/VarnosilTrackBase.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseConfig.h"
#include "game/analytics/VarnosilTrackClock.h"

namespace game {

bool VarnosilTrackInitTime::IsFirstLaunch() { return !engine::Settings::HasKey(kInitTimeKey); }

std::string VarnosilTrackInitTime::GetInitTimeString() {
    if (engine::Settings::HasKey(kInitTimeKey)) return engine::Settings::GetString(kInitTimeKey);
    const std::string now = VarnosilTrackClock::NowTimestamp();
    engine::Settings::SetString(kInitTimeKey, now);
    engine::Settings::Save();
    return now;
}

std::optional<int64_t> VarnosilTrackInitTime::GetInitTime() {
    const std::string text = GetInitTimeString();
    auto ms = VarnosilTrackClock::Parse(text);
    // The stored copy doubles as the mark that the warning was given, so it also stays quiet after
    // a restart. The bad text remains under init_time, and the launch still does not count as a
    // first one.
    if (!ms && !engine::Settings::HasKey(kUnreadableKey)) {
        engine::Settings::SetString(kUnreadableKey, text);
        engine::Settings::Save();
        engine::Log::Warning(std::string(kInitTimeKey) + " is not a timestamp: kept under " + kUnreadableKey +
                             ", stay_time is 0");
    }
    return ms;
}

int VarnosilTrackInitTime::StaySeconds() {
    const auto init = GetInitTime();
    if (!init) return 0;
    // For example, 1999 ms give 1 second. A device clock set back before the first launch gives a
    // negative value, which becomes 0 below, and the upper limit keeps the cast within int.
    const int64_t seconds = (engine::Clock::UtcNowMilliseconds() - *init) / 1000;  // truncated toward zero
    if (seconds <= 0) return 0;
    return seconds > 2147483647 ? 2147483647 : static_cast<int>(seconds);
}

bool VarnosilTrackInitTime::LoadBaseInfo(const std::string& clientName) {
    const auto config = VarnosilHoseConfig::Load();
    if (!config) {
        engine::Log::Error("VarnosilHoseConfig 设置不存在");
        return false;
    }
    VarnosilHoseAPIBaseInfo info;
    info.in_debug_mode = false;
    info.varnosil_hose_domain_development = config->Domain();
    info.varnosil_hose_domain_production = config->Domain();
    info.varnosil_hose_ad_event_route = "/" + clientName;
    info.varnosil_hos_custom_event_route = "/" + clientName;
    info.varnosil_app_name = clientName;
    VarnosilHoseAPIBaseHelper::ConfigAPIBaseInfo(info);
    return true;
}

}  // namespace game
