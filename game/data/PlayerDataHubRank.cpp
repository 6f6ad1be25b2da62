// Leaderboards: the world and country lists, the player's own entry merged
// into both, the pulls from the game server, the uploads and the golden-league badge.
#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/data/FeatureRecord.h"
#include "game/data/NickName.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {

constexpr const char* kRankConfigError = "Init Rank In Data Error\uFF1A , ";

// An entry read over a base: members the text lacks keep the base's values.
RankEntry ReadEntryOver(const JsonNode& node, RankEntry base) {
    // Checked before reading, so a list or a number in place of an entry is reported as a mismatch
    // and not read as an entry without members.
    if (!node.is_object()) ThrowJsonMismatch(node, "an object for a rank entry");
    JsonRecordReader reader(node);
    base.Fields(reader);
    return base;
}

// Every entry starts as a new entry of this player (with its own random head).
std::vector<RankEntry> ReadEntries(const JsonNode& node) {
    if (node.is_null()) return {};
    if (!node.is_array()) ThrowJsonMismatch(node, "an array of rank entries");
    // Built once for the whole list, because it goes through the passed levels and the local save;
    // each entry below starts from a copy.
    const RankEntry base = PlayerDataHub::NewRankEntry();
    engine::RandomStream& heads = engine::Random::Stream(engine::RandomStreams::Cosmetic);
    std::vector<RankEntry> out;
    out.reserve(node.size());
    size_t i = 0;
    for (const JsonNode& item : node.items()) {
        RankEntry fresh = base;
        // Drawn for each entry, so players whose data has no head do not all show the same one.
        fresh.headId = heads.Range(0, PlayerDataHub::kHeadIconCount);
        try {
            out.push_back(ReadEntryOver(item, std::move(fresh)));
        } catch (const JsonReadError& e) {
            // Adds the position to the error, such as "[3]" for the fourth entry, so the log shows
            // where the list is broken. One bad entry rejects the whole list.
            throw e.Under("[" + std::to_string(i) + "]");
        }
        ++i;
    }
    return out;
}

// A member the object lacks leaves the value as it was; a bad one throws with the member's name
// added to its path.
template <class T> void ReadMember(const JsonNode& obj, std::string_view name, T& value) {
    const JsonNode* member = obj.Find(name);
    if (!member) return;
    try {
        JsonValue<T>::Read(*member, value);
    } catch (const JsonReadError& e) {
        throw e.Under(name);
    }
}

// The saved set; entries the text lacks, or lacks members of, are new entries of this player.
RankDataSet ReadRankDataSet() {
    RankDataSet set;
    set.m_RankData = PlayerDataHub::NewRankEntry();
    const std::string text = LocalSaveStore::Instance().Get(PlayerDataHub::RankDataKey, std::string());
    try {
        auto tree = SaveDataSerializer::ParseTree(text);
        if (!tree || tree->is_null()) return set;
        if (!tree->is_object()) ThrowJsonMismatch(*tree, "an object for RankDataSet");
        // Filled as a copy, so an error halfway returns the untouched defaults in set and not a
        // mixture of old and new.
        RankDataSet read = set;
        ReadMember(*tree, "succeedPullWorldRankTime", read.succeedPullWorldRankTime);
        if (const JsonNode* list = tree->Find("WorldRankPackModels")) read.WorldRankPackModels = ReadEntries(*list);
        ReadMember(*tree, "succeedPullLocalityRankTime", read.succeedPullLocalityRankTime);
        if (const JsonNode* list = tree->Find("LocalityRankPackModels"))
            read.LocalityRankPackModels = ReadEntries(*list);
        // The player's own entry is read over the fresh one, so a save written without some member
        // still gets a current value for it.
        if (const JsonNode* own = tree->Find("m_RankData"); own && !own->is_null())
            read.m_RankData = ReadEntryOver(*own, set.m_RankData);
        return read;
    } catch (const JsonReadError& e) {
        // The unreadable text is reported under its key, and the function then goes on to return
        // the defaults.
        SaveDataSerializer::OnUnreadable(PlayerDataHub::RankDataKey, text, e.what());
    }
    return set;
}

// Higher level first, then badge, then stars. Entries equal in all three come before neither one,
// which the sort requires and which lets a stable sort keep their order.
bool RanksBefore(const RankEntry& a, const RankEntry& b) {
    if (a.maxLevel != b.maxLevel) return a.maxLevel > b.maxLevel;
    if (a.badge != b.badge) return a.badge > b.badge;
    return a.starAmount > b.starAmount;
}

void Send(const char* eventName) { GameEventBus::Instance().Send(eventName); }

}  // namespace

// ---- configuration and data ----

void PlayerDataHub::LoadRankConfig(bool) {
    std::string failure;
    std::optional<RankConfig> model = FeatureConfig::Load<RankConfig>(RankConfigTable, {}, &failure);
    if (!model) {
        // Pulls, merges and new entries read the settings: keep them usable.
        engine::Log::Warning(kRankConfigError + failure + "; the default leaderboard settings apply");
        model = RankConfig{};
    }
    // The list is cut to this count, so a value below 1 would leave no room for any entry.
    if (model->listMaxCount < 1) {
        engine::Log::Warning(engine::Format("RankConfig: listMaxCount {0} reads as {1}", model->listMaxCount,
                                            RankConfig::kDefaultListMaxCount));
        model->listMaxCount = RankConfig::kDefaultListMaxCount;
    }
    mRankConfig = std::move(*model);
}

void PlayerDataHub::InitRankData() {
    // Has to come first: reading the saved set builds new entries, and these take their default
    // rank from mRankConfig.
    LoadRankConfig(false);
    m_AllRankData = ReadRankDataSet();
    // A negative rank in the saved entry is replaced by the configured default and stored at once.
    if (m_AllRankData->m_RankData.RankNum < 0) {
        m_AllRankData->m_RankData.RankNum = mRankConfig.defaultRanking;
        SaveRankData();
    }
}

void PlayerDataHub::SaveRankData() {
    if (m_AllRankData) SaveDataSerializer::Instance().Save(RankDataKey, *m_AllRankData);
}

// Drops both lists and gives the player a newly built entry, so a chosen name and head are lost as
// well.
void PlayerDataHub::ResetRankData() {
    m_AllRankData = RankDataSet{};
    m_AllRankData->m_RankData = NewRankEntry();
    SaveRankData();
}

// Filled from the present progress, so it is right even before anything was uploaded. The device
// id in mid is what later finds this player in a list.
RankEntry PlayerDataHub::NewRankEntry() {
    RankEntry e;
    e.RankNum = mRankConfig.defaultRanking;
    e.mid = DeviceInfo::GetDeviceId();
    e.nikeName = "player";
    e.headId = engine::Random::Stream(engine::RandomStreams::Cosmetic).Range(0, kHeadIconCount);
    e.starAmount = GetTotalStars();
    e.maxLevel = GetMaxPassedLevel();
    e.badge = GetGoldenLeagueBadge();
    return e;
}

// ---- pulls ----

bool PlayerDataHub::IsWorldRankPullDue() {
    if (!m_AllRankData) return true;
    // Counted from the last successful pull: at 1000 with an interval of 600, the next pull is due
    // from 1600 on.
    return TimeFormatUtil::GetUnixSeconds() >= m_AllRankData->succeedPullWorldRankTime + mRankConfig.rankPullInterval;
}

bool PlayerDataHub::IsCountryRankPullDue() {
    if (!m_AllRankData) return true;
    return TimeFormatUtil::GetUnixSeconds() >=
           m_AllRankData->succeedPullLocalityRankTime + mRankConfig.rankPullInterval;
}

// Returns the stored list while it is recent enough. Otherwise it starts a request and returns
// null; the list then arrives through the reply handler, which sends the changed event and ends
// the loading state. The pointer leads to the stored list, whose content changes with the next
// merge.
const std::vector<RankEntry>* PlayerDataHub::GetRankList(RankListKind kind) {
    if (!m_AllRankData) InitRankData();
    const bool world = kind == RankListKind::World;
    if (!(world ? IsWorldRankPullDue() : IsCountryRankPullDue())) {
        GameEventBus::Instance().Send(GameEvents::RankLoading, false);
        return world ? &m_AllRankData->WorldRankPackModels : &m_AllRankData->LocalityRankPackModels;
    }
    if (world) GameServerApi::FetchWorldRank(OnWorldRankReply);
    else GameServerApi::FetchCountryRank(OnCountryRankReply);
    GameEventBus::Instance().Send(GameEvents::RankLoading, true);
    return nullptr;
}

void PlayerDataHub::OnCountryRankReply(bool success, const JsonNode* data) {
    if (success) ApplyRankList(data, RankListKind::Locality);
    else engine::Log::Warning("NetFromChinaRank Error\uFF1A" + (data ? data->Dump() : std::string()));
    // Sent after success and failure alike, because GetRankList switched loading on and nothing
    // else here ends it.
    GameEventBus::Instance().Send(GameEvents::RankLoading, false);
}

void PlayerDataHub::OnWorldRankReply(bool success, const JsonNode* data) {
    if (success) {
        if (data) engine::Log::Warning(data->Dump());
        ApplyRankList(data, RankListKind::World);
    } else {
        engine::Log::Warning("NetFromWorldRank Error\uFF1A" + (data ? data->Dump() : std::string()));
    }
    GameEventBus::Instance().Send(GameEvents::RankLoading, false);
}

// A failed or unreadable reply keeps the old list and its pull time, so the next ask pulls again.
void PlayerDataHub::ApplyRankList(const JsonNode* data, RankListKind kind) {
    if (!data) return;
    const bool world = kind == RankListKind::World;
    std::vector<RankEntry> entries;
    try {
        // ReadEntries takes null as an empty list, so this test is what keeps a null reply from
        // wiping the stored one.
        if (!data->is_array()) ThrowJsonMismatch(*data, "an array of rank entries");
        // Read into a local list first; nothing stored is touched until the whole reply has proved
        // readable.
        entries = ReadEntries(*data);
    } catch (const JsonReadError& e) {
        engine::Log::Warning(std::string(world ? "world" : "country") + " rank reply not stored: " + e.what());
        return;
    }
    if (!m_AllRankData) InitRankData();
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    if (world) {
        m_AllRankData->succeedPullWorldRankTime = now;
        engine::Log::Info(engine::Format("世界排行榜请求成功:{0}", now));
        m_AllRankData->WorldRankPackModels = std::move(entries);
    } else {
        m_AllRankData->succeedPullLocalityRankTime = now;
        engine::Log::Info(engine::Format("国家排行榜请求成功:{0}", now));
        m_AllRankData->LocalityRankPackModels = std::move(entries);
    }
    // Puts the player's entry into the new list, sorts and numbers it, tells the listeners and
    // saves. The new pull time is stored by that same save.
    RefreshRankLists(kind);
}

// ---- the own entry ----

void PlayerDataHub::MergeOwnRankEntry(std::vector<RankEntry>& list, const RankEntry& own) {
    // The player is recognised by mid. The local entry replaces the one from the server, since it
    // may hold progress the server has not received; if there is none, it is appended.
    auto it = std::find_if(list.begin(), list.end(), [&own](const RankEntry& e) { return e.mid == own.mid; });
    if (it != list.end()) *it = own;
    else list.push_back(own);
    // Stable, so ties keep their order from the server.
    std::stable_sort(list.begin(), list.end(), RanksBefore);
    const size_t max = static_cast<size_t>(std::max(mRankConfig.listMaxCount, 1));
    // Cut only after sorting, so the lowest entries go. That can include the player's own, for
    // which GetOwnRank then gives the default rank.
    if (list.size() > max) list.resize(max);
    // Places are numbered anew from 1, because the merge may have moved entries and the server's
    // numbers no longer fit. Ties still get different places.
    for (size_t i = 0; i < list.size(); ++i) list[i].RankNum = static_cast<int32_t>(i + 1);
}

// The one way a change of the own entry reaches the lists: merge, then the event, then a single
// save. General does it for both lists.
void PlayerDataHub::RefreshRankLists(RankListKind kind) {
    if (!m_AllRankData) return;
    RankDataSet& data = *m_AllRankData;
    switch (kind) {
        case RankListKind::General:
            MergeOwnRankEntry(data.LocalityRankPackModels, data.m_RankData);
            MergeOwnRankEntry(data.WorldRankPackModels, data.m_RankData);
            Send(GameEvents::LocalRankChanged);
            Send(GameEvents::WorldRankChanged);
            break;
        case RankListKind::Locality:
            MergeOwnRankEntry(data.LocalityRankPackModels, data.m_RankData);
            Send(GameEvents::LocalRankChanged);
            break;
        case RankListKind::World:
            MergeOwnRankEntry(data.WorldRankPackModels, data.m_RankData);
            Send(GameEvents::WorldRankChanged);
            break;
    }
    SaveRankData();
}

// Takes the rank from the merged list, where it was numbered, and not from the own entry, whose
// RankNum the merge does not update. The entry is returned as a copy.
std::pair<RankEntry, int32_t> PlayerDataHub::GetOwnRank(RankListKind kind) {
    if (!m_AllRankData) InitRankData();
    const RankDataSet& data = *m_AllRankData;
    const std::vector<RankEntry>& list =
        kind == RankListKind::World ? data.WorldRankPackModels : data.LocalityRankPackModels;
    for (const RankEntry& e : list)
        if (e.mid == data.m_RankData.mid) return {e, e.RankNum};
    return {data.m_RankData, mRankConfig.defaultRanking};
}

const RankEntry* PlayerDataHub::GetOwnRankEntry() { return m_AllRankData ? &m_AllRankData->m_RankData : nullptr; }

std::string PlayerDataHub::GetPlayerNickName() { return m_AllRankData ? m_AllRankData->m_RankData.nikeName : ""; }

int32_t PlayerDataHub::GetHeadId() {
    const int32_t id = m_AllRankData ? m_AllRankData->m_RankData.headId : 0;
    // A saved id outside the range shows as 0, but the stored value is left unchanged.
    if (id >= 0 && id < kHeadIconCount) return id;
    engine::Log::Warning(engine::Format("head id {0} is outside 0 to {1}; avatar 0 is shown", id, kHeadIconCount - 1));
    return 0;
}

// Works in two passes: first it keeps up to kMaxLength whole UTF-8 characters, then it trims
// spaces at both ends. Leading spaces therefore use up part of the limit.
std::string NickName::Clean(std::string_view name) {
    std::string out;
    size_t points = 0;
    for (size_t i = 0; i < name.size() && points < kMaxLength;) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of the character: 0xE4 shifted right by 4 is 14, so three
        // bytes. A continuation byte at this place matches nothing and gives 0.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Also catches a character cut off at the end of the text, which keeps the look at name[i
        // + 1] and the copy below within bounds. Only one byte is skipped, so reading can resume
        // at the next valid character.
        if (len == 0 || i + len > name.size()) {
            ++i;  // a broken byte is dropped
            continue;
        }
        // C0 and C1 controls and DEL go; everything else is kept as typed.
        const bool control = c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0);
        // A dropped control character does not count toward the limit.
        if (!control) {
            out.append(name.substr(i, len));
            ++points;
        }
        i += len;
    }
    const size_t first = out.find_first_not_of(' ');
    // Nothing left but spaces gives an empty name, which SetNickName ignores.
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void PlayerDataHub::SetNickName(const std::string& typed) {
    // Stored cleaned; an empty result or the current name changes nothing.
    const std::string name = NickName::Clean(typed);
    if (!m_AllRankData || name.empty() || name == m_AllRankData->m_RankData.nikeName) return;
    m_AllRankData->m_RankData.nikeName = name;
    // Merging the new name into both lists also saves it, so it is kept whatever becomes of the
    // upload.
    RefreshRankLists(RankListKind::General);
    UploadOwnRank();
}

// Ids from 0 to kHeadIconCount - 1 are accepted. An unchanged id ends early, so it costs no save,
// upload or event.
void PlayerDataHub::SetHeadId(int32_t headId) {
    if (headId < 0 || headId >= kHeadIconCount) {
        engine::Log::Warning(engine::Format("head id {0} is outside 0 to {1}; not stored", headId, kHeadIconCount - 1));
        return;
    }
    if (!m_AllRankData || headId == m_AllRankData->m_RankData.headId) return;
    m_AllRankData->m_RankData.headId = headId;
    RefreshRankLists(RankListKind::General);
    UploadOwnRank();
    GameEventBus::Instance().Dispatch(GameEvents::PlayerImgChanged);
}

void PlayerDataHub::UpdateOwnRankProgress(int32_t maxLevel, int32_t stars) {
    // Also protects the upload below, which dereferences the data without a test of its own.
    if (!m_AllRankData) return;
    RankEntry& own = m_AllRankData->m_RankData;
    own.starAmount = stars;
    own.maxLevel = maxLevel;
    own.badge = GetGoldenLeagueBadge();
    RefreshRankLists(RankListKind::General);
    UploadOwnRank();
}

// Works out level and stars afresh from the passed levels, so it belongs after the change to the
// list or the badge, as SavePassedLevels and OnGoldenLeagueLevelWon do it.
void PlayerDataHub::RefreshOwnRankProgress() {
    UpdateOwnRankProgress(GetMaxPassedLevel(), GetTotalStars());
    RefreshRankLists(RankListKind::General);
}

// Needs loaded rank data. Name and head come from the own entry, while stars, level and badge are
// read from their sources and so are current even if the entry is not.
void PlayerDataHub::UploadOwnRank() {
    const RankEntry& own = m_AllRankData->m_RankData;
    RankUploadInfo info;
    info.mid = own.mid;
    info.nikeName = own.nikeName;
    info.headId = own.headId;
    info.starAmount = GetTotalStars();
    info.maxLevel = GetMaxPassedLevel();
    info.countryCode = DeviceInfo::GetCountryCode();
    info.badge = GetGoldenLeagueBadge();
    GameServerApi::UploadRankInfo(info);
}

// ---- golden league ----

int32_t PlayerDataHub::GetGoldenLeagueBadge() { return LocalSaveStore::Instance().Get(GoldenLeagueBadgeKey, 0); }

void PlayerDataHub::SetGoldenLeagueBadge(int32_t badge) { LocalSaveStore::Instance().Set(GoldenLeagueBadgeKey, badge); }

int32_t PlayerDataHub::GetGoldenLeagueStage() {
    const int32_t badge = GetGoldenLeagueBadge();
    // The stage is the one after the badge reached, so badge 4 means stage 5. At the largest
    // int32_t it stays put, since adding 1 would overflow.
    return badge < std::numeric_limits<int32_t>::max() ? badge + 1 : badge;
}

void PlayerDataHub::OnGoldenLeagueLevelWon() {
    // The stage just won becomes the badge, which moves GetCurrentLevel on by one. It must be
    // stored first, because the rank refresh below copies it into the own entry and the upload.
    SetGoldenLeagueBadge(GetGoldenLeagueStage());
    RecheckPiggyBankOpen();
    RefreshOwnRankProgress();
}

// ---- texts and icons ----

std::string PlayerDataHub::BlockLabel(int32_t value, int32_t size) {
    // Integer division truncates toward zero, so 0 and below fall in the first block.
    const int64_t a = ((static_cast<int64_t>(value) - 1) / size) * size + 1;
    // For 250 with size 100, 249 / 100 is 2, so the block starts at 201 and reads "201-300". The
    // multiple 300 still belongs to that block because 1 was subtracted first.
    return engine::Format("{0}-{1}", a, a + size - 1);
}

// The steps grow coarser with the rank: 100 stays "100", 101 becomes "101-110", 1001 becomes
// "1001-1100", and 10001 or more reads "10000+". GetLevelDisplayText uses the same steps for high
// levels.
std::string PlayerDataHub::FormatRankText(int32_t rank) {
    if (rank <= 100) return engine::ToText(rank);
    if (rank <= 1000) return BlockLabel(rank, 10);
    if (rank <= 10000) return BlockLabel(rank, 100);
    return "10000+";
}

std::string PlayerDataHub::GetHeadIconPath(int32_t headId) {
    // The id is used as given, without a range check; GetHeadId supplies one that is within range.
    return engine::Format("Sprites/Atlas/RoleIcons/{0}{1}", mRankConfig.headIndexesName, headId);
}

std::shared_ptr<engine::Sprite> PlayerDataHub::GetHeadIcon(int32_t headId) {
    return engine::Resources::Load<engine::Sprite>(GetHeadIconPath(headId));
}

}  // namespace game
