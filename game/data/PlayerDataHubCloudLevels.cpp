// Cloud levels: newer level contents the game server delivers, kept as files
// under the persistent data folder ("CloudLevel/<n>.txt") and listed with their
// versions under "CloudLevelData".
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/board/LevelFile.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/startup/GameServerApi.h"

namespace game {

namespace {

constexpr const char* kLogTag = "WqWqWqWqWq ";

// The record as the server sends it and the file keeps it.
struct ContentRecordJson {
    // Wrapped rather than used directly so that the JSON helpers find the Fields method below;
    // callers take the plain record back out through r.
    LevelContentRecord r;
    // One list of keys serves the server reply, the local file and both directions, reading and
    // writing. A key renamed here changes all of them together, and files stored under the old key
    // no longer match.
    template <class V> void Fields(V& v) {
        v("levelType", r.levelType);
        v("id", r.id);
        v("version", r.version);
        v("content", r.content);
        v("gameVersion", r.gameVersion);
    }
};

void Warn(const std::string& text) { engine::Log::Warning(kLogTag + text); }
void Info(const std::string& text) { engine::Log::Info(kLogTag + text); }

// A reply with data to handle: logged; a failed one is only logged.
bool OpenReply(bool success, const JsonNode* data, const std::string& request) {
    // The null test comes first because both log lines below dump the node. A request that fails
    // without data therefore ends here with no log line.
    if (!data) return false;
    if (!success) {
        Warn(engine::Format("req.{0}->{1}", request + " Failed", data->Dump()));
        return false;
    }
    Info(request + "\uFF1A" + data->Dump());
    return true;
}

// Throws when the file cannot be opened, so the caller needs a handler; GetCloudLevelFromLocal
// turns the exception into a warning and an empty result. Binary mode hands the bytes over
// unchanged.
std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The whole text or nothing: written beside the file, then renamed over it.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary name keeps the whole file name, so "12.txt" is written as "12.txt.tmp" in the
    // same folder. Staying in that folder lets the rename replace the file without copying across
    // file systems.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename; the text must be complete on the
        // file's side by then.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text can fail as late as the flush, so the stream is tested after it and not
        // straight after the output.
        out.flush();
        if (!out) {
            Warn("SaveCloudLevelToLocal: cannot write " + temp.string());
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Warn("SaveCloudLevelToLocal: cannot replace " + path.string() + ": " + ec.message());
        // The message has already been taken from ec, so the removal may overwrite it. A failed
        // removal changes nothing for the caller, who gets false either way.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

// The list has to be read first, because the version text sent to the server is built from it. The
// reply then runs on through OnCloudLevelIdsReply, which asks for contents in batches, and
// OnCloudLevelDetailsReply, which hands each record to SaveLevelContentDetail.
void PlayerDataHub::LoadCloudLevels() {
    ReadCloudLevelList();
    GameServerApi::FetchCloudLevelList(BuildCloudLevelVersionRuns(), OnCloudLevelIdsReply);
}

void PlayerDataHub::ReadCloudLevelList() {
    m_listCloudLevelData = SaveDataSerializer::Instance().Load<std::vector<CloudLevelInfo>>(CloudLevelDataKey);
}

void PlayerDataHub::SaveCloudLevelList() {
    // Without a list nothing is written, so a save before the first load leaves the stored value
    // as it is.
    if (m_listCloudLevelData) SaveDataSerializer::Instance().Save(CloudLevelDataKey, *m_listCloudLevelData);
}

// Returns the first entry with that Id, or null. The pointer leads into m_listCloudLevelData and
// must not be kept across a reload of the list or an added entry, since either can move the
// elements.
const CloudLevelInfo* PlayerDataHub::FindCloudLevelInfo(int32_t level) {
    if (!m_listCloudLevelData) return nullptr;
    for (const CloudLevelInfo& info : *m_listCloudLevelData)
        if (info.Id == level) return &info;
    return nullptr;
}

// An unlisted level gives 0, the same version that BuildCloudLevelVersionRuns reports for gaps
// between records.
int32_t PlayerDataHub::GetCloudLevelVersion(int32_t level) {
    const CloudLevelInfo* info = FindCloudLevelInfo(level);
    return info ? info->Ver : 0;
}

// Gives -1 for a missing or empty list, so a caller can tell "no cloud levels" from a real level
// number.
int32_t PlayerDataHub::GetMaxCloudLevelId() {
    int32_t max = -1;
    if (m_listCloudLevelData)
        for (const CloudLevelInfo& info : *m_listCloudLevelData) max = std::max(max, info.Id);
    return max;
}

// Packs the versions of levels 1, 2, 3 and so on into "length-version" runs joined by "#". With
// level 2 at version 3, level 3 at version 3 and level 5 at version 1, the text is
// "1-0#2-3#1-0#1-1": one level at 0, two at 3, one at 0, one at 1. Levels after the last record
// are not mentioned.
std::string PlayerDataHub::BuildCloudLevelVersionRuns() {
    if (!m_listCloudLevelData || m_listCloudLevelData->empty()) return {};
    // Levels without a record are version 0; the runs are counted from the
    // sorted records, so a stray large id costs no walk over every level.
    std::map<int32_t, int32_t> versions;
    // Ids below 1 are left out because the runs count from level 1; such an id would upset the gap
    // calculation below.
    for (const CloudLevelInfo& info : *m_listCloudLevelData)
        if (info.Id >= 1) versions.emplace(info.Id, info.Ver);  // the first record of a level counts
    std::string out;
    int32_t runVersion = 0;
    int64_t runLength = 0;
    // Writes the open run, if there is one; a length of 0 means that no run has begun yet.
    auto flush = [&] {
        if (runLength <= 0) return;
        if (!out.empty()) out += "#";
        out += engine::Format("{0}-{1}", runLength, runVersion);
    };
    // Neighbours of equal version join into one run, so a record that itself has version 0 merges
    // with the gap beside it. A count of 0 comes from two adjacent ids and is dropped.
    auto add = [&](int32_t version, int64_t count) {
        if (count <= 0) return;
        if (runLength > 0 && version == runVersion) {
            runLength += count;
            return;
        }
        flush();
        runVersion = version;
        runLength = count;
    };
    // The next level not yet covered. It is 64 bits wide because the step past an id of the
    // largest 32-bit value would overflow.
    int64_t next = 1;
    for (const auto& [id, version] : versions) {
        add(0, id - next);
        add(version, 1);
        next = static_cast<int64_t>(id) + 1;
    }
    // The loop writes a run when the following one begins, so the last run is still open here.
    flush();
    return out;
}

std::string PlayerDataHub::GetCloudLevelFolder() { return AppPersistentDataPath() + CloudLevelFolderName; }

std::string PlayerDataHub::GetCloudLevelFilePath(int32_t level) {
    // Folder and number are joined with nothing between them, so the folder text has to end in its
    // own separator.
    return engine::Format("{0}{1}.txt", GetCloudLevelFolder(), level);
}

// Needs both a list entry and a readable file. Each other outcome, from a missing entry to broken
// JSON, gives nullopt, so the caller has one case to handle.
std::optional<LevelContentRecord> PlayerDataHub::GetCloudLevelFromLocal(int32_t level) {
    const CloudLevelInfo* info = FindCloudLevelInfo(level);
    if (!info) return std::nullopt;
    // Content meant for an older app.
    if (info->gameVersion < DeviceInfo::GetVersionCode()) return std::nullopt;
    try {
        const std::filesystem::path path = GetCloudLevelFilePath(level);
        if (!std::filesystem::exists(path)) return std::nullopt;
        const std::string text = ReadWholeFile(path);
        if (text.empty()) return std::nullopt;
        if (auto record = SaveDataSerializer::FromJson<ContentRecordJson>(text)) {
            // The id is logged before the move on the next line, which may leave the record's
            // strings empty.
            Info("GetCloudLevelFromLocal Success\uFF1A" + record->r.id);
            return std::move(record->r);
        }
        Info(engine::Format("GetCloudLevelFromLocal Failed\uFF1A{0}", level));
    } catch (const std::exception& e) {
        Warn(std::string("GetCloudLevelFromLocal Exception\uFF1A") + e.what());
    }
    return std::nullopt;
}

bool PlayerDataHub::SaveCloudLevelToLocal(int32_t level, const LevelContentRecord* record) {
    if (!record) return false;
    Info("SaveCloudLevelToLocal\uFF1A" + AppPersistentDataPath());
    std::error_code ec;
    // A folder that is already there is no error for this call, so it can run before each save.
    std::filesystem::create_directories(GetCloudLevelFolder(), ec);
    if (ec) {
        Warn("SaveCloudLevelToLocal: cannot create " + GetCloudLevelFolder() + ": " + ec.message());
        return false;
    }
    return WriteWholeFile(GetCloudLevelFilePath(level), SaveDataSerializer::ToJson(ContentRecordJson{*record}));
}

// Checks a delivered record, writes its file, updates its list entry and announces the change, in
// that order. A failure in one step stops the later ones.
void PlayerDataHub::SaveLevelContentDetail(const LevelContentRecord& record) {
    try {
        const std::optional<LevelInfo> level = LevelFile::Load(record.content, "cloud level " + record.id);
        if (!level) {
            Warn("SaveLevelContentDetail Exception\uFF1Athe content of level " + record.id + " cannot be read");
            return;
        }
        // The number inside the parsed content decides the file name and the list entry; record.id
        // serves for messages here.
        const int32_t number = level->LevelNumber;
        if (number < 1 || number > kMaxCloudLevelNumber) {
            Warn(engine::Format("SaveLevelContentDetail: level number {0} lies outside 1 to {1}; not stored", number,
                                kMaxCloudLevelNumber));
            return;
        }
        // Everything is checked before anything is written.
        int64_t gameVersion = DeviceInfo::GetVersionCode();
        if (!record.gameVersion.empty()) {
            const std::optional<int64_t> parsed = engine::ParseInt64(record.gameVersion);
            if (!parsed) {
                Warn("SaveLevelContentDetail Exception\uFF1Agame version \"" + record.gameVersion + "\" of level " +
                     record.id + " is not a number");
                return;
            }
            gameVersion = *parsed;
        }
        // The file goes before the list entry. If the write fails, the list keeps the old version,
        // and the next version text still reports that one to the server instead of claiming
        // content that is not on disk.
        if (!SaveCloudLevelToLocal(number, &record)) return;

        if (!m_listCloudLevelData) m_listCloudLevelData.emplace();
        CloudLevelInfo* info = nullptr;
        // Takes the first entry with the number, the same one that FindCloudLevelInfo and the
        // version runs go by.
        for (CloudLevelInfo& existing : *m_listCloudLevelData) {
            if (existing.Id == number) {
                info = &existing;
                break;
            }
        }
        if (!info) {
            m_listCloudLevelData->push_back(CloudLevelInfo{});
            info = &m_listCloudLevelData->back();
            info->Id = number;
        }
        info->Diff = level->Difficult;
        info->Ver = record.version;
        info->gameVersion = gameVersion;
        // A copy for the event, because info points into the vector and would dangle if the list
        // grew or was reloaded while the event is handled.
        const CloudLevelInfo stored = *info;
        SaveCloudLevelList();
        GameEventBus::Instance().Send(GameEvents::CloudLevelUpdated, stored);
    } catch (const std::exception& e) {
        Warn(std::string("SaveLevelContentDetail Exception\uFF1A") + e.what());
    }
}

void PlayerDataHub::OnCloudLevelIdsReply(bool success, const JsonNode* data) {
    if (!OpenReply(success, data, "NetFromCloudLevelIDs")) return;
    try {
        const JsonNode* idsNode = data->is_object() ? data->Find("ids") : nullptr;
        if (!idsNode || idsNode->is_null()) return;
        // A value that is not text is dumped to text first, so a bare number can go through the
        // same split.
        const std::string ids = idsNode->is_string() ? idsNode->AsString() : idsNode->Dump();
        // An empty text lists nothing to fetch.
        const std::vector<std::string> parts = engine::Split(ids, ',', true);
        // Each batch is a request of its own with its own reply. If the batch size were 3, seven
        // ids would go out as groups of 3, 3 and 1.
        for (size_t start = 0; start < parts.size(); start += kCloudLevelBatch) {
            std::string batch;
            for (size_t i = start; i < parts.size() && i < start + kCloudLevelBatch; ++i) {
                if (!batch.empty()) batch += ",";
                batch += parts[i];
            }
            GameServerApi::FetchCloudLevelContents(batch, OnCloudLevelDetailsReply);
        }
    } catch (const std::exception& e) {
        Warn(std::string("NetFromCloudLevelIDs Exception\uFF1A") + e.what());
    }
}

void PlayerDataHub::OnCloudLevelDetailsReply(bool success, const JsonNode* data) {
    if (!OpenReply(success, data, "NetFromCloudLevelDetails")) return;
    try {
        const JsonNode* list = data->is_object() ? data->Find("list") : nullptr;
        if (!list || list->is_null()) return;
        // Thrown to reach the outer handler below, which logs it; no record of this reply is
        // stored.
        if (!list->is_array()) throw JsonReadError("\"list\" is not an array");
        // One unreadable record does not stop the others.
        for (const JsonNode& item : list->items()) {
            if (item.is_null()) continue;
            // The inner handler takes read errors of a single record and lets the loop go on.
            // Another kind of exception leaves the loop and ends the whole reply in the outer
            // handler.
            try {
                ContentRecordJson record;
                JsonValue<ContentRecordJson>::Read(item, record);
                // A record without content is passed over silently, and its level keeps the file
                // and version it had.
                if (!record.r.content.empty()) SaveLevelContentDetail(record.r);
            } catch (const JsonReadError& e) {
                Warn(std::string("NetFromCloudLevelDetails Exception\uFF1A") + e.what());
            }
        }
    } catch (const std::exception& e) {
        Warn(std::string("NetFromCloudLevelDetails Exception\uFF1A") + e.what());
    }
}

}  // namespace game
