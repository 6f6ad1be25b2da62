/*
 * Gives typed access to a fixed set of stored preferences. Public getters and setters pair a key
 * with one of the private helpers, which forward to the PrefsStore singleton. Nothing is cached in
 * this class, so each getter call asks the store again. A key has to be read and written through
 * the same kind of helper: text, int or flag.
 */
#pragma once
// The stored values that identify the player and the device to the game server
// and the outside services, and the counters and once-only flags of the
// analytics and attribution milestone reports. All keys use the empty prefix.

#include <cstdint>
#include <string>

#include "game/framework/PrefsStore.h"
#include "game/framework/Singleton.h"

namespace game {

// Holds no data members; the state lives in PrefsStore, so dropping this instance does not by
// itself clear any value.
class UserPrefsData : public Singleton<UserPrefsData> {
public:
    // These strings are the names under which values are stored. Changing one makes values saved
    // under the old name unreachable through this class, so odd spelling and mixed case have to
    // stay.
    static constexpr const char* USER_ID = "user_id";
    static constexpr const char* GROUP_ID = "group_id";
    static constexpr const char* USER_COUNTRY = "user_country";
    static constexpr const char* KEY_USER_DATA = "userData";
    static constexpr const char* KEY_AdvertiseId = "k_advertiseId";
    // Written as text and read in two ways: as a number by GetFirstInstallTime and as the raw
    // string by GetFirstInstallTimeText.
    static constexpr const char* KEY_FIRST_INSTALL_TIME = "key_first_install_time";
    static constexpr const char* Open_Times = "Open_Times";
    static constexpr const char* KEY_LASTPLAYINFO = "lastPlayInfo";
    static constexpr const char* KEY_ATTRIBUTION_DATA = "appflyer";
    // The _R1 keys are separate entries, not views of the plain ones; writing one leaves the other
    // as it was.
    static constexpr const char* KEY_ReportWatchAD = "k_repoAd";
    static constexpr const char* KEY_ReportWatchAD_R1 = "k_repoAd_R1";
    static constexpr const char* KEY_ReportWatchInter = "k_repoInterAd";
    static constexpr const char* KEY_ReportWatchInter_R1 = "k_repoInterAd_r1";
    // The first-day keys hold flags, while the watch keys above hold ints.
    static constexpr const char* key_ReportFirstDayVideo = "k_fir_video";
    static constexpr const char* key_ReportFirstDayVideo_R1 = "k_fir_video_r1";
    static constexpr const char* key_ReportFirstDayInter = "k_fir_inter";
    static constexpr const char* KEY_ReportTrackerWatchAD = "fireb_repoAd";
    static constexpr const char* KEY_ReportTrackerWatchAD_R1 = "fireb_repoAd_R1";
    static constexpr const char* key_ReportTrackerFirstDayVideo = "fireb_video";
    static constexpr const char* key_ReportTrackerFirstDayVideo_R1 = "fireb_video_R1";

    std::string GetUserId() const { return Text(USER_ID); }
    void SetUserId(const std::string& v) { SetText(USER_ID, v); }
    std::string GetGroupId() const { return Text(GROUP_ID); }
    void SetGroupId(const std::string& v) { SetText(GROUP_ID, v); }
    // This class offers no setter for this value, nor for the last play info.
    std::string GetUserCountry() const { return Text(USER_COUNTRY); }
    std::string GetUserData() const { return Text(KEY_USER_DATA); }
    void SetUserData(const std::string& v) { SetText(KEY_USER_DATA, v); }
    std::string GetAdvertiseId() const { return Text(KEY_AdvertiseId); }
    void SetAdvertiseId(const std::string& v) { SetText(KEY_AdvertiseId, v); }
    std::string GetLastPlayInfo() const { return Text(KEY_LASTPLAYINFO); }
    std::string GetAttributionData() const { return Text(KEY_ATTRIBUTION_DATA); }
    void SetAttributionData(const std::string& v) { SetText(KEY_ATTRIBUTION_DATA, v); }

    // Unix seconds, stored as decimal text; 0 when never written.
    int64_t GetFirstInstallTime() const;
    // Overwrites whatever is stored. A caller that wants to keep the first value must check before
    // calling.
    void SetFirstInstallTime(int64_t unixSeconds);
    // Skips parsing, so a never-written value (empty) can be told apart from a stored "0", which
    // GetFirstInstallTime reports as 0 in both cases.
    std::string GetFirstInstallTimeText() const { return Text(KEY_FIRST_INSTALL_TIME); }

    int GetOpenTimes() const { return Int(Open_Times); }
    // Stores the number given and does not add to it. Counting one more is a read followed by a
    // write by the caller: GetOpenTimes() gives 4, SetOpenTimes(5). The report counters below work
    // the same way.
    void SetOpenTimes(int v) { SetInt(Open_Times, v); }

    int GetReportWatchAD() const { return Int(KEY_ReportWatchAD); }
    void SetReportWatchAD(int v) { SetInt(KEY_ReportWatchAD, v); }
    int GetReportWatchAD_R1() const { return Int(KEY_ReportWatchAD_R1); }
    void SetReportWatchAD_R1(int v) { SetInt(KEY_ReportWatchAD_R1, v); }
    int GetReportWatchInter() const { return Int(KEY_ReportWatchInter); }
    void SetReportWatchInter(int v) { SetInt(KEY_ReportWatchInter, v); }
    int GetReportWatchInter_R1() const { return Int(KEY_ReportWatchInter_R1); }
    void SetReportWatchInter_R1(int v) { SetInt(KEY_ReportWatchInter_R1, v); }
    bool GetReportFirstDayVideo() const { return Flag(key_ReportFirstDayVideo); }
    // The flag can be set back to false; keeping a report to a single sending is up to the caller.
    void SetReportFirstDayVideo(bool v) { SetFlag(key_ReportFirstDayVideo, v); }
    bool GetReportFirstDayVideo_R1() const { return Flag(key_ReportFirstDayVideo_R1); }
    void SetReportFirstDayVideo_R1(bool v) { SetFlag(key_ReportFirstDayVideo_R1, v); }
    bool GetReportFirstDayInter() const { return Flag(key_ReportFirstDayInter); }
    void SetReportFirstDayInter(bool v) { SetFlag(key_ReportFirstDayInter, v); }
    int GetReportTrackerWatchAD() const { return Int(KEY_ReportTrackerWatchAD); }
    void SetReportTrackerWatchAD(int v) { SetInt(KEY_ReportTrackerWatchAD, v); }
    int GetReportTrackerWatchAD_R1() const { return Int(KEY_ReportTrackerWatchAD_R1); }
    void SetReportTrackerWatchAD_R1(int v) { SetInt(KEY_ReportTrackerWatchAD_R1, v); }
    bool GetReportTrackerFirstDayVideo() const { return Flag(key_ReportTrackerFirstDayVideo); }
    void SetReportTrackerFirstDayVideo(bool v) { SetFlag(key_ReportTrackerFirstDayVideo, v); }
    bool GetReportTrackerFirstDayVideo_R1() const { return Flag(key_ReportTrackerFirstDayVideo_R1); }
    void SetReportTrackerFirstDayVideo_R1(bool v) { SetFlag(key_ReportTrackerFirstDayVideo_R1, v); }

private:
    // Needed because the constructor is private and Singleton creates the object with new T().
    friend class Singleton<UserPrefsData>;
    UserPrefsData() = default;

    // The second argument is the fallback for a key with no value: empty text here, 0 for ints and
    // false for flags. Callers therefore cannot tell an unset counter from a stored 0.
    static std::string Text(const char* key) { return PrefsStore::Instance().Get(key, std::string()); }
    static void SetText(const char* key, const std::string& v) { PrefsStore::Instance().Set(key, v); }
    static int Int(const char* key) { return PrefsStore::Instance().Get(key, 0); }
    static void SetInt(const char* key, int v) { PrefsStore::Instance().Set(key, v); }
    static bool Flag(const char* key) { return PrefsStore::Instance().Get(key, false); }
    static void SetFlag(const char* key, bool v) { PrefsStore::Instance().Set(key, v); }
};

}  // namespace game
