#pragma once
// The win streak: a timed event counting won levels in a row up to three, with
// free boosters for the next level (table "WinInRow"; saved under "WinInRowData").

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct WinInRowConfig {
    static constexpr int32_t kMaxProgress = 3;

    std::string VersionId;  // not read
    int32_t OpenLevel = 0;
    std::string StartTime;  // UTC Unix seconds as decimal text
    std::string EndTime;
    std::vector<std::string> RewardList;  // entry k - 1: booster ids "10001,10002" at streak k

    template <class V> void Fields(V& v) {
        v("VersionId", VersionId);
        v("OpenLevel", OpenLevel);
        v("StartTime", StartTime);
        v("EndTime", EndTime);
        v("RewardList", RewardList);
    }
};

struct WinInRowData {
    int32_t m_nWinInRowProgress = 0;        // 0 to 3
    int32_t m_nWinInRowMaxCount = 0;        // wins counted while already at 3
    bool m_bWinInRowForceQuitGame = false;  // a level was left unfinished (the game closed)

    void Reset() { *this = WinInRowData{}; }

    template <class V> void Fields(V& v) {
        v("m_nWinInRowProgress", m_nWinInRowProgress);
        v("m_nWinInRowMaxCount", m_nWinInRowMaxCount);
        v("m_bWinInRowForceQuitGame", m_bWinInRowForceQuitGame);
    }
};

}  // namespace game
