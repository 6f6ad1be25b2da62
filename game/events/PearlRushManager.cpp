/*
 * Keeps the player's one pearl-rush run: takes in activity descriptions, signs the player up,
 * counts pearls and holds the latest ranking. Level hooks drive it: a level start records and
 * resets the multiplier, and a win adds score, reports it and tries to sign up. Config, player
 * state and first-place count live in one saved record, reached through Data(), while the ranking
 * is held in memory and replaced by server replies. Requests go through PostForCurrentRun, which
 * drops replies meant for a run that has since been replaced.
 */
#include "game/events/PearlRushManager.h"

#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/PearlRushReportRequest.h"
#include "game/events/PearlRushSignUpRequest.h"
#include "game/events/ShippedPackage.h"
#include "game/framework/LogTools.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/HttpService.h"

namespace game {

namespace {

// Two ints overflow only when both have the same sign, so the sign of b tells which end was
// passed: the maximum plus 5 stays at the maximum instead of turning negative.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

template <typename T> T ReadRecord(const JsonNode& data) {
    T out{};
    JsonValue<T>::Read(data, out);
    return out;
}

}  // namespace

void PearlRushManager::OnSingletonInit() {
    packageName = kPackageName;
    PackageReadySingleton<PearlRushManager>::OnSingletonInit();
    LoadData();
    // Asked without the package requirement, since CheckPackage is the step that gets the package
    // ready; requiring it here would keep that step from starting.
    if (IsEntranceVisible(false)) CheckPackage();
}

void PearlRushManager::LoadData() { _pearlRushData = SaveDataSerializer::Instance().Load<PearlRushData>(SaveKey); }

// Goes through Data(), so a save before any load reads the stored record first rather than writing
// an empty one over it.
void PearlRushManager::SaveData() { SaveDataSerializer::Instance().Save(SaveKey, Data()); }

PearlRushData& PearlRushManager::Data() {
    if (!_pearlRushData) LoadData();
    return *_pearlRushData;
}

// ---- activity descriptions ----

void PearlRushManager::LoadActivityConfig(const JsonNode& member) {
    MergeActivityConfig(ReadRecord<PearlRushConfig>(member));
    HotUpdateAssetsManager::Instance().InitHotUpdateServer(ActivityBase::GetResourceBaseUrl());
}

// Holds one run at a time, and a higher activityId means a newer run. With run 7 held, another
// description of 7 overwrites it, one of 6 is ignored, and one of 8 ends run 7. Run 8 is then
// taken at once if nothing is left to collect from 7; otherwise it is not kept, and has to be
// delivered again after the reward is collected.
void PearlRushManager::MergeActivityConfig(PearlRushConfig config) {
    if (config.IsOpenForSignUp()) {
        PearlRushConfig& current = Config();
        if (!current.HasActivity() || current.activityId == config.activityId) {
            current = std::move(config);
        } else if (current.activityId < config.activityId) {
            // A new run: the old one counts as ended from now on.
            current.endTime = TimeFormatUtil::GetServerNowSeconds() - kReplacedRunEndOffset;
            if (!State().IsSignedUp()) State().isGet = true;  // nothing to collect
            if (State().isGet) {
                current = std::move(config);
                // The player's state and the ranking belong to the old run; kept, they would mix
                // its group and score into the new one.
                Data().playerDataPearlRush = PlayerPearlRushData{};
                newSailingData.reset();
                UIEventDispatcher::Instance().Dispatch(UIEventIds::PearlRushMultipleChange, EventArgs::Of(false, 1, 1));
            }
            // Otherwise the old run stays until its reward is collected.
            PlayerDataHub::SetPearlRushEnterButtonShown(false);
        }
        SaveData();
    }
    if (IsEntranceVisible(false)) CheckPackage();
}

// ---- visibility and sign-up rules ----

void PearlRushManager::CheckPackage() {
    // Without the hot update the app's copy serves whatever version the run asks for.
    if (auto ready = ShippedPackage::EnsureOpened(kPackageName)) HotUpdateIsReady = HotUpdateIsReady || *ready;
    else CheckPackageVersion(Config().hotUpdateAssetVersion);
}

// A player who has not signed up sees the entrance only before the deadline. A signed-up player
// keeps it after the run closes, until the reward is collected, so the ranking can still be
// reached.
bool PearlRushManager::IsEntranceVisible(bool requirePackage) {
    if (requirePackage && !HotUpdateIsReady) return false;
    const bool signedUp = State().IsSignedUp();
    if (!signedUp && !Config().IsBeforeSignUpDeadline()) return false;
    return Config().IsOpenForSignUp() || (signedUp && !State().isGet);
}

bool PearlRushManager::IsJoined() { return Config().IsOpen() && State().IsSignedUp(); }

bool PearlRushManager::CanSignUp() {
    return Config().IsOpen() && !State().IsSignedUp() && Config().IsBeforeSignUpDeadline();
}

bool PearlRushManager::IsEndedUnclaimed() {
    // An end of 0 is not set: such a run never ends here.
    const int64_t end = Config().endTime;
    // Subtracting the negated grace moves the threshold past the end: the run counts as ended only
    // once the grace has gone by as well.
    if (end == 0 || TimeFormatUtil::GetServerNowSeconds() < TimeFormatUtil::SubtractSeconds(end, -kEndedGraceSeconds))
        return false;
    return State().IsSignedUp() && !State().isGet;
}

// ---- requests ----

RacePlayerInfo PearlRushManager::BuildPlayerInfo() {
    RacePlayerInfo info;
    info.userId = UserPrefsData::Instance().GetUserId();
    info.nickName = PlayerDataHub::GetPlayerNickName();
    info.headId = engine::ToText(PlayerDataHub::GetHeadId());
    info.photoFrameId = "1";
    info.passVip = 0;
    return info;
}

// Adds the group data the server gave at sign-up. ReportProgress sends info.score as the request's
// progress, whereas SignUp sends info.progress, which is why TrySignUp fills that field itself.
RacePlayerInfo PearlRushManager::BuildReportInfo() {
    RacePlayerInfo info = BuildPlayerInfo();
    const PlayerPearlRushData& state = State();
    info.score = state.score;
    info.level = state.level;
    info.groupId = state.groupId;
    info.seq = state.seq;
    return info;
}

// Warns once in the manager's life, as this is asked before every request.
bool PearlRushManager::CanSendFor(const RacePlayerInfo& info) {
    if (!info.userId.empty()) return true;
    if (!m_noUserIdSaid)
        engine::Log::Warning("PearlRushManager: no server user id is stored yet; nothing is sent to the server");
    m_noUserIdSaid = true;
    return false;
}

// Does nothing for a player already signed up, so the win hook can call it freely. The starting
// score of 1 and the multiplier are saved before the request goes out, whether or not a reply
// comes.
void PearlRushManager::TrySignUp(SignUpCallback callback) {
    if (State().IsSignedUp() || !Config().IsOpenForSignUp()) return;
    State().multiple = 1;
    State().score = 1;
    ResetMultiplier(1, true);
    RacePlayerInfo info = BuildPlayerInfo();
    info.progress = State().score;
    SignUp(info, [callback = std::move(callback)](const RaceGroupResponse& reply) {
        PearlRushManager::Instance().OnSignUpSuccess(reply);
        if (callback) callback(reply);
    });
}

void PearlRushManager::SignUp(const RacePlayerInfo& info, SignUpCallback callback) {
    const PearlRushConfig& config = Config();
    // Neither case runs the callback; a caller that waits on it gets no answer.
    if (!config.IsBeforeSignUpDeadline() || !CanSendFor(info)) return;
    PearlRushSignUpRequest request;
    request.activityId = config.activityId;
    request.activityName = config.activityName;
    request.endTime = config.endTime;
    request.forbiddenTime = config.forbiddenTime;
    request.mapping = config.groupingConfig;
    request.minStageId = config.GetOpenLevelMin();
    request.stageId = PlayerDataHub::GetMaxPassedLevel();
    request.startTime = config.startTime;
    request.userId = info.userId;
    request.photoFrameId = info.photoFrameId;
    request.nickName = info.nickName;
    request.headId = info.headId;
    request.passVip = info.passVip;
    request.progress = info.progress;
    PostForCurrentRun<RaceGroupResponse>(HttpRequestType::PearlRushSignUp, SaveDataSerializer::ToJson(request),
                                         "sign-up", [callback = std::move(callback)](RaceGroupResponse&& reply) {
                                             if (callback) callback(reply);
                                         });
}

void PearlRushManager::OnSignUpSuccess(const RaceGroupResponse& reply) {
    PlayerPearlRushData& state = State();
    // Every later report sends these three values back, so they are saved as soon as they arrive.
    state.groupId = reply.group.groupId;
    state.level = reply.group.level;
    state.seq = reply.group.seq;
    newSailingData = reply.list;
    LogTools::Log(engine::Format("报名成功 当前组ID : {0}  当前Level : {1}  当前Seq : {2}", state.groupId, state.level,
                                 state.seq));
    SaveData();
}

void PearlRushManager::ReportProgress(const RacePlayerInfo& info, bool flag, RankingCallback callback,
                                      std::function<void()> onFailed) {
    // Holds onFailed by reference, so it may be used only above the std::move(onFailed) at the
    // end.
    const auto fail = [&onFailed] {
        if (onFailed) onFailed();
    };
    if (!State().IsSignedUp()) return fail();
    LogTools::Log(kLogTag,
                  engine::Format(" 拉取 最新  {0} 数据 当前组ID :   {1}", "PearlRushManager", State().groupId));
    if (!CanSendFor(info)) return fail();
    const PearlRushConfig& config = Config();
    PearlRushReportRequest request;
    request.activityId = config.activityId;
    request.activityName = config.activityName;
    request.endTime = config.endTime;
    request.groupId = info.groupId;
    request.headId = info.headId;
    request.level = info.level;
    request.nickName = info.nickName;
    request.passVip = info.passVip;
    request.startTime = config.startTime;
    request.userId = info.userId;
    request.photoFrameId = info.photoFrameId;
    request.progress = info.score;
    request.flag = flag;
    request.seq = info.seq;
    PostForCurrentRun<RaceGroupList>(
        HttpRequestType::PearlRushReport, SaveDataSerializer::ToJson(request), "report",
        [callback = std::move(callback)](RaceGroupList&& list) {
            PearlRushManager& self = PearlRushManager::Instance();
            // Stored before the callback, which gets a reference to the stored list; that list is
            // overwritten by the next reply and dropped when a new run is taken.
            self.newSailingData = std::move(list);
            if (callback) callback(*self.newSailingData);
        },
        std::move(onFailed));
}

void PearlRushManager::RequestLatestRanking(bool flag, RankingCallback callback, std::function<void()> onFailed) {
    ReportProgress(BuildReportInfo(), flag, std::move(callback), std::move(onFailed));
}

bool PearlRushManager::IsReplyForCurrentRun(int64_t sentFor, const char* what) {
    if (Config().activityId == sentFor) return true;
    engine::Log::Warning(
        engine::Format("PearlRushManager: a {0} reply of run {1} came after run {2} was taken; dropped", what, sentFor,
                       Config().activityId));
    return false;
}

// Posts a body and turns the raw reply into a Reply. An empty reply, one for a replaced run, an
// unreadable one and a failed request all end in onFailed, so for each answer exactly one of
// onReply and onFailed is called. A run replaced between send and answer, say 7 by 8, must not
// have its group or ranking written into the new run's state.
template <typename Reply>
void PearlRushManager::PostForCurrentRun(HttpRequestType kind, std::string body, const char* what,
                                         std::function<void(Reply&&)> onReply, std::function<void()> onFailed) {
    // Read at send time; the callback compares it with the run held when the answer comes.
    const int64_t sentFor = Config().activityId;
    const bool isSignUp = kind == HttpRequestType::PearlRushSignUp;
    HttpService& http = HttpService::Instance();
    http.Post(
        http.GetRequestUrl(kind), std::move(body),
        [sentFor, what, isSignUp, onReply = std::move(onReply), onFailed](const JsonNode* data) {
            const auto fail = [&onFailed] {
                if (onFailed) onFailed();
            };
            if (!data) return fail();
            // Through the client's masking writer: the group names other players by id.
            if (isSignUp) LogTools::Log("Pearl 最新结果 ", HttpService::Instance().LogMask().Node(*data));
            if (!Instance().IsReplyForCurrentRun(sentFor, what)) return fail();
            Reply reply;
            try {
                reply = ReadRecord<Reply>(*data);
            } catch (const JsonReadError& e) {
                engine::Log::Warning(std::string("PearlRushManager: the ") + what +
                                     " reply cannot be read: " + e.what());
                return fail();
            }
            // Outside the try, so an error thrown by the handler is not reported as an unreadable
            // reply.
            onReply(std::move(reply));
        },
        [onFailed](const JsonNode*) {
            if (onFailed) onFailed();
        });
}

RaceGroupList PearlRushManager::ReadGroupList(const JsonNode& data) { return ReadRecord<RaceGroupList>(data); }
RaceGroupResponse PearlRushManager::ReadGroupResponse(const JsonNode& data) {
    return ReadRecord<RaceGroupResponse>(data);
}

// ---- score and multiplier ----

void PearlRushManager::AddScore(int32_t pearls) {
    PlayerPearlRushData& state = State();
    state.score = SaturatingAdd(state.score, pearls);
    LogTools::Log(kLogTag, engine::Format("增加经验:{0},当前经验:{1}", pearls, state.score));
    // Saved before the event and the report, so the gain is kept even when the server cannot be
    // reached. For a player not signed up, the report stops at its first check.
    SaveData();
    UIEventDispatcher::Instance().Dispatch(UIEventIds::PearlRushExpChange, EventArgs::Of(pearls));
    ReportProgress(BuildReportInfo(), true);
}

int32_t PearlRushManager::GetMultiplier() { return State().multiple; }

void PearlRushManager::RecordEnterGameMultiple() { _enterGameMultiple = State().multiple; }

void PearlRushManager::ResetMultiplier(int32_t /*value*/, bool save) {
    // Every path sets the multiplier back to 1; the steps above it are not used.
    const int32_t old = State().multiple;
    State().multiple = 1;
    // Sent whether or not the change is saved, and before the save; listeners get the save flag,
    // the old value and the new one.
    UIEventDispatcher::Instance().Dispatch(UIEventIds::PearlRushMultipleChange, EventArgs::Of(save, old, 1));
    if (!save) return;
    LogTools::Log(engine::Format("倍数提升,当前倍数:{0}", 1));
    SaveData();
}

// For 1, 2, 4 and 6 the reset is saved at once. For 10 it is made in memory and written by the
// next save. Any other value, such as 3, leaves the multiplier as it is.
void PearlRushManager::ResetMultiplierAfterWin(int32_t multiplier) {
    switch (multiplier) {
        case 1:
        case 2:
        case 4:
        case 6: ResetMultiplier(multiplier, true); break;
        case 10: ResetMultiplier(10, false); break;
        default: break;
    }
}

// ---- ranking and awards ----

int32_t PearlRushManager::GetMyRankIndex() const {
    // Ranks count from 1, so 0 is free to mean no ranking yet or a player not in the list.
    if (!newSailingData) return 0;
    const std::string me = UserPrefsData::Instance().GetUserId();
    const auto& list = newSailingData->rankList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].userId == me) return static_cast<int32_t>(i + 1);
    return 0;
}

// The pointer leads into the held ranking and is good only until a new reply or a new run replaces
// it.
const RaceRankEntry* PearlRushManager::GetMyRankEntry() const {
    const int32_t index = GetMyRankIndex();
    return index == 0 ? nullptr : &newSailingData->rankList[static_cast<size_t>(index - 1)];
}

// Counts from 0, unlike GetMyRankIndex: rank 1 is index 0, so a rank has to be lowered by one
// first. A rank beyond the list has no award.
std::optional<std::string> PearlRushManager::GetAward(int32_t rankIndex) {
    const auto& awards = Config().awards;
    if (rankIndex < 0 || static_cast<size_t>(rankIndex) >= awards.size()) return std::nullopt;
    return awards[static_cast<size_t>(rankIndex)];
}

// "3,50;7,1" gives two items: 50 of id 3 and 1 of id 7. Blank pieces, as after a closing
// semicolon, are skipped. One malformed piece voids the whole award, so a partial reward is not
// given out.
std::vector<RewardItem> PearlRushManager::GetAwardItems(int32_t rankIndex) {
    const auto award = GetAward(rankIndex);
    if (!award) return {};
    std::vector<RewardItem> items;
    for (const std::string& piece : engine::Split(*award, ';')) {
        if (engine::Trim(piece).empty()) continue;
        const std::vector<std::string> parts = engine::Split(piece, ',');
        const auto id = parts.size() == 2 ? engine::ParseInt(engine::Trim(parts[0])) : std::nullopt;
        const auto amount = parts.size() == 2 ? engine::ParseInt(engine::Trim(parts[1])) : std::nullopt;
        if (!id || !amount) {
            engine::Log::Warning(engine::Format(
                "PearlRushManager: the award \"{0}\" of rank {1} cannot be read; no reward", *award, rankIndex + 1));
            return {};
        }
        items.emplace_back(*id, *amount, kRewardSource);
    }
    return items;
}

// ---- level hooks ----

void PearlRushManager::OnMainLineLevelStart() {
    if (!Config().IsOpen() || !State().IsSignedUp()) return;
    // Must come before the reset: the win is paid with the multiplier the level was entered with,
    // and after the reset only 1 would be left to record.
    RecordEnterGameMultiple();
    ResetMultiplier(1, true);
    SaveData();
}

// Counts a win only when it has just moved the player on: winning level 41 counts if the current
// level is now 42, while a replay of 30 would need 31. The sum is made in 64 bits, so the highest
// level number cannot overflow.
void PearlRushManager::PearlRushCheck(int32_t wonLevel) {
    // Replays of older levels do not count.
    if (PlayerDataHub::GetCurrentLevel() != static_cast<int64_t>(wonLevel) + 1) return;
    if (IsJoined()) {
        PlayerDataHub::pearlRushWin = true;
    } else if (CanSignUp()) {
        PlayerDataHub::pearlRushWin = true;
        PlayerDataHub::mPearlRushShowed = true;
    } else {
        // With the run over or closed to this player, no pearls are added.
        if (IsEndedUnclaimed()) PlayerDataHub::mPearlRushShowed = true;
        TrySignUp();
        return;
    }
    const int32_t m = _enterGameMultiple;
    AddScore(m);
    ResetMultiplierAfterWin(m);
    // Returns at once for a signed-up player; for others it starts the run with its own score of
    // 1.
    TrySignUp();
}

}  // namespace game
