#pragma once
// The pearl rush: a timed competition the game server runs in groups of up to
// 50 players. The manager owns the saved record ("PearlRushData"), decides
// whether the event is visible, open and joinable, signs the player up and
// reports the score, and counts the score and the multiplier across levels.
// Its screens live in the "PearlRush" asset package. Main thread only.
//
// Server replies are applied only while the stored run is the one they were
// sent for: a reply that arrives after a newer run was taken is dropped. The
// player is named to the server by the stored user id alone; without one
// nothing is sent.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"
#include "game/events/PearlRushData.h"
#include "game/events/RaceGroupResponse.h"
#include "game/events/RacePlayerInfo.h"
#include "game/framework/JsonNode.h"
#include "game/startup/HttpRequestType.h"
#include "game/startup/PackageReadySingleton.h"

namespace game {

class PearlRushManager : public PackageReadySingleton<PearlRushManager> {
public:
    static constexpr const char* SaveKey = "PearlRushData";
    static constexpr const char* kPackageName = "PearlRush";
    static constexpr const char* kLogTag = "Pearl";
    static constexpr const char* kRewardSource = "PearlRush";
    static constexpr int64_t kEndedGraceSeconds = 2;        // a run counts as ended 2 s after its end
    static constexpr int64_t kReplacedRunEndOffset = 1000;  // an uncollected old run ends this long before now

    using SignUpCallback = std::function<void(const RaceGroupResponse&)>;
    using RankingCallback = std::function<void(const RaceGroupList&)>;

    // Each home start, and the loading screen on the first run: the package
    // name, the package-ready listener, the record, and the package check
    // while the entry is visible.
    void OnSingletonInit() override;
    void LoadData();
    void SaveData();

    // The "PearlRush" member of the activity reply: merged, then the content
    // host handed to the hot update. Throws JsonReadError when the member
    // cannot be read as a description (nothing changes then).
    void LoadActivityConfig(const JsonNode& member);
    void MergeActivityConfig(PearlRushConfig config);

    bool IsEntranceVisible(bool requirePackage);
    // The package check while the entry is visible: the hot update's, or the app's copy without it.
    void CheckPackage();
    bool IsJoined();
    bool CanSignUp();
    // Ended (2 s past an end that is set), signed up and not collected.
    bool IsEndedUnclaimed();

    void TrySignUp(SignUpCallback callback = {});
    void SignUp(const RacePlayerInfo& info, SignUpCallback callback = {});
    void OnSignUpSuccess(const RaceGroupResponse& reply);
    // onFailed runs when no usable reply comes (no answer, an error, an
    // unreadable or a dropped reply); nothing is sent without a player.
    void ReportProgress(const RacePlayerInfo& info, bool flag, RankingCallback callback = {},
                        std::function<void()> onFailed = {});
    void RequestLatestRanking(bool flag, RankingCallback callback = {}, std::function<void()> onFailed = {});

    // Adds pearls (the score saturates), saves, raises PearlRushExpChange and reports.
    void AddScore(int32_t pearls);
    int32_t GetMultiplier();
    void RecordEnterGameMultiple();
    // Always back to 1; raises PearlRushMultipleChange (save, old, 1); saves when asked.
    void ResetMultiplier(int32_t value, bool save);
    void ResetMultiplierAfterWin(int32_t multiplier);

    // 1-based place of the player in the last ranking; 0 when not in it or none.
    int32_t GetMyRankIndex() const;
    const RaceRankEntry* GetMyRankEntry() const;
    // The awards text of a final place (0 for rank 1), or nothing.
    std::optional<std::string> GetAward(int32_t rankIndex);
    // The same as rewards; an entry that cannot be read is no reward (logged).
    std::vector<RewardItem> GetAwardItems(int32_t rankIndex);
    void ClearGroupList() { newSailingData.reset(); }

    // Level hooks. A main-line level starts (the panel manager, before the
    // level's panel opens): the multiplier in force is recorded and the stored
    // one goes back to 1.
    void OnMainLineLevelStart();
    // A main-line level was won and recorded (the win panel): for the newest
    // level only, sets the hub's pearl-rush flags, adds the pearls of the
    // recorded multiplier and signs up when possible.
    void PearlRushCheck(int32_t wonLevel);

    // The record, loaded on first use.
    PearlRushData& Data();
    PearlRushConfig& Config() { return Data().GetPearlRushConfig(); }
    PlayerPearlRushData& State() { return Data().PlayerDataPearlRush(); }

    // A group ranking from a reply; throws JsonReadError when it cannot be read.
    static RaceGroupList ReadGroupList(const JsonNode& data);
    static RaceGroupResponse ReadGroupResponse(const JsonNode& data);

    std::optional<RaceGroupList> newSailingData;  // not saved
    int32_t _enterGameMultiple = 0;               // 0 until a level start records one

private:
    friend class Singleton<PearlRushManager>;
    PearlRushManager() = default;

    // The stored user id, nick name and head id (with the state's score,
    // level, group and sequence for a report).
    static RacePlayerInfo BuildPlayerInfo();
    RacePlayerInfo BuildReportInfo();
    // False (said once) when the info names no player: nothing may be sent.
    bool CanSendFor(const RacePlayerInfo& info);
    // A reply counts only while the stored run is the one it was sent for.
    bool IsReplyForCurrentRun(int64_t sentFor, const char* what);
    // Posts the body; a reply is read as Reply and handed on only while the
    // stored run is the one it was sent for (an unreadable one is logged).
    template <typename Reply> void PostForCurrentRun(HttpRequestType kind, std::string body, const char* what,
                                                     std::function<void(Reply&&)> onReply,
                                                     std::function<void()> onFailed = {});

    std::optional<PearlRushData> _pearlRushData;
    bool m_noUserIdSaid = false;
};

}  // namespace game
