/*
 * Queues business reports, stores them and posts them to the game server in batches. AddReport
 * fills a record and either posts it alone or appends it to the wait list, saves the list and lets
 * PostDueBatches decide whether a batch starts. ReportWaitList marks entries with a batch id and
 * hands them to Post, whose reply ends in one of two callbacks: success erases the marked entries,
 * failure queues them again and sets the back-off that Update waits for. List, batch ids and
 * back-off are shared by all these steps without locks.
 */
#include "game/analytics/TallomereEventTrack.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/JsonNode.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/LogTools.h"
#include "game/framework/StageEventNames.h"
#include "game/framework/UserPrefsData.h"

namespace game {

namespace {
// Kept outside the component, so a channel can be set before the object exists and outlives it.
std::shared_ptr<BizReportChannel>& ChannelSlot() {
    static auto* c = new std::shared_ptr<BizReportChannel>();
    return *c;
}
std::string Quoted(std::string_view text) {
    std::string json;
    JsonWriter::AppendEscaped(json, text);
    return json;
}
// The list is written whole at every change: its texts are escaped once, when queued.
std::string ArrayText(const std::vector<const std::string*>& quoted) {
    // Two brackets, plus each text and a comma: for "a" and "b" with their quotes that is 2 + 4 +
    // 4 = 10, one more than the 9 characters written. An empty list gives [].
    size_t size = 2;
    for (const std::string* q : quoted) size += q->size() + 1;
    std::string text;
    text.reserve(size);
    text += '[';
    for (const std::string* q : quoted) {
        // A length above 1 means that something already follows the opening bracket.
        if (text.size() > 1) text += ',';
        text += *q;
    }
    text += ']';
    return text;
}
}  // namespace

void TallomereEventTrack::Awake() {
    LoadWaitReportList();
    // Lets the first Update look at the list just loaded, without waiting for a new record.
    m_retryDue = true;
}

void TallomereEventTrack::Update() {
    // One batch when a back-off has run out, and one at the first frame for a
    // full list stored by an earlier run; otherwise new records start batches.
    if (!m_retryDue || BackOffRemaining() > 0) return;
    m_retryDue = false;
    // With a batch still in flight nothing starts here; if that batch fails, it sets the flag
    // again.
    if (m_batches.empty()) PostDueBatches();
}

void TallomereEventTrack::SetChannel(std::shared_ptr<BizReportChannel> channel) { ChannelSlot() = std::move(channel); }
BizReportChannel* TallomereEventTrack::Channel() { return ChannelSlot().get(); }

void TallomereEventTrack::Post(BizReportRoute route, std::string body, std::function<void()> confirmed,
                               std::function<void()> failed) {
    // Replies that come after this object is gone are dropped.
    engine::Ref<TallomereEventTrack> self(this);
    // The callbacks hold a raw `this`, so each one runs only while the reference still finds the
    // object.
    auto guard = [self](std::function<void()> f) {
        return [self, f = std::move(f)] {
            if (self) f();
        };
    };
    // A copy of the pointer keeps the channel alive through the call, even if SetChannel replaces
    // it meanwhile.
    std::shared_ptr<BizReportChannel> channel = ChannelSlot();
    if (!channel) {
        static bool said = false;
        if (!said) engine::Log::Warning("TallomereEventTrack: no way to the game server yet; reports wait");
        said = true;
        // A missing channel counts as a failed post: a batch returns to the queue and a single
        // record enters it.
        engine::MainThread::Post(guard(std::move(failed)));
        return;
    }
    channel->Post(route, std::move(body), guard(std::move(confirmed)), guard(std::move(failed)));
}

BizReportItem TallomereEventTrack::BuildConfig() {
    BizReportItem item;
    if (auto* channel = Channel()) item.app_name = channel->AppName();
    item.app_version = engine::Application::version();
    item.user_id = UserPrefsData::Instance().GetUserId();
    item.bundle_id = engine::Application::identifier();
    item.android_id = DeviceInfo::GetDeviceId();
    item.gaid = DeviceInfo::GetAdvertisingId();
    item.country_code = DeviceInfo::GetCountryCode();
    item.timezone = engine::ToText(DeviceInfo::GetTimeZone());
    item.ba = DeviceInfo::GetDeviceModel();
    item.os = DeviceInfo::GetOsVersion();
    return item;
}

void TallomereEventTrack::ReportAD(int adType, const std::string& channel) {
    TrackAdEventRecord record;
    // For any other type the record is still reported, with a null action.
    if (adType == 1) record.action = StageEventNames::InterstitialAds;
    else if (adType == 0) record.action = StageEventNames::VideoAD;
    record.channel = channel;
    AddReport(record);
}

void TallomereEventTrack::AddReport(TrackEventRecord& record) {
    if (!ReportOnSwitch) return;
    // Built once, at the first report, and then reused. A channel set after that no longer changes
    // the app name in the reports; the user id is read anew by FillCommonInfo.
    if (!m_hasConfig) {
        configModel = BuildConfig();
        m_hasConfig = true;
    }
    record.FillCommonInfo(configModel);
    if (record.reportModel == 1) {
        ReportSingle(record);
        return;
    }
    Enqueue(record.ToJson());
    // Saved before any post, so the record is already in the stored list when its batch goes out.
    SaveWaitReportList();
    OutLog(engine::Format("添加一条数据到集合  当前集合剩余条数: {0}", waitReportList.size()));
    PostDueBatches();
}

void TallomereEventTrack::Enqueue(std::string_view text) {
    // Ids only grow, so they give the age of an entry wherever it stands in the list. The new
    // entry has the highest id and the bound is at least 1, so EnforceBound never drops it.
    waitReportList.push_back({m_nextEntryId++, Quoted(text), 0});
    EnforceBound();
}

void TallomereEventTrack::EnforceBound() {
    const size_t bound = static_cast<size_t>(std::max(1, m_maxWaitListSize));
    if (waitReportList.size() <= bound) return;
    const size_t drop = waitReportList.size() - bound;
    // The oldest by when they were queued: a failed batch moved behind newer records keeps its age.
    std::vector<uint64_t> ids;
    ids.reserve(waitReportList.size());
    for (const auto& e : waitReportList) ids.push_back(e.id);
    // Puts the drop-th smallest id at index drop - 1. With the list 3, 4, 1, 2 after a failed
    // batch and a bound of 2, drop is 2 and ids[1] is 2, so entries 1 and 2 go although they stand
    // last. Ids are unique, so exactly `drop` entries are erased. Entries in flight can be among
    // them; the reply to their batch then handles those that are left.
    std::nth_element(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(drop - 1), ids.end());
    const uint64_t newestDropped = ids[drop - 1];
    std::erase_if(waitReportList, [newestDropped](const WaitEntry& e) { return e.id <= newestDropped; });
    // Said at the first drop and then every hundredth, so a long outage does not flood the log.
    const size_t before = m_droppedByBound;
    m_droppedByBound += drop;
    // Comparing hundreds also catches a drop that jumps over one: from 95 to 105 compares 0 with 1
    // and logs.
    if (before == 0 || before / 100 != m_droppedByBound / 100)
        engine::Log::Warning(engine::Format("{0} wait list full ({1}): dropped {2} oldest record(s), {3} since start",
                                            SaveKey, bound, drop, m_droppedByBound));
}

void TallomereEventTrack::SetMaxWaitListSize(int n) {
    m_maxWaitListSize = std::max(1, n);
    EnforceBound();
}

size_t TallomereEventTrack::QueuedCount() const {
    return static_cast<size_t>(
        std::count_if(waitReportList.begin(), waitReportList.end(), [](const WaitEntry& e) { return e.batch == 0; }));
}

double TallomereEventTrack::BackOffRemaining() const {
    // The end time is not stored, so a restart of the game lifts the back-off.
    return std::max(0.0, m_backOffUntil - engine::Time::unscaledTime());
}

std::vector<std::string> TallomereEventTrack::WaitReportTexts() const {
    std::vector<std::string> out;
    out.reserve(waitReportList.size());
    // Entries are held escaped; parsing gives back the text as it was queued.
    for (const auto& e : waitReportList) out.push_back(JsonNode::Parse(e.json).AsString());
    return out;
}

void TallomereEventTrack::PostDueBatches() {
    const size_t limit = static_cast<size_t>(std::max(1, MaximumAmountOfCacheData));
    // Starts at most one batch per call. Entries in flight do not count, so with a limit of 20 a
    // second batch can start at the 40th record while the first is still unanswered. A limit of 0
    // or less acts as 1.
    if (QueuedCount() >= limit && BackOffRemaining() <= 0) ReportWaitList();
}

void TallomereEventTrack::ReportWaitList() {
    const uint64_t batch = m_nextBatchId++;
    std::vector<const std::string*> texts;
    for (auto& e : waitReportList) {
        if (texts.size() >= static_cast<size_t>(std::max(1, MaximumAmountOfCacheData))) break;
        if (e.batch != 0) continue;
        e.batch = batch;
        // Pointers into the list: it must not grow or shrink until ArrayText has copied the texts.
        texts.push_back(&e.json);
    }
    if (texts.empty()) return;
    JsonWriter body;
    body.BeginObject("WaitReportList");
    body.Name("list");
    // The array goes out as a string value, not as a nested array, so the records are escaped a
    // second time inside the body.
    body.String(ArrayText(texts));
    body.EndObject();
    // Registered before Post, so that even a reply given during the call finds its batch.
    m_batches.push_back(batch);
    Post(
        BizReportRoute::Batch, body.Take(), [this, batch] { OnListReportSuccess(batch); },
        [this, batch] { OnListReportFail(batch); });
}

void TallomereEventTrack::OnListReportSuccess(uint64_t batch) {
    auto it = std::find(m_batches.begin(), m_batches.end(), batch);
    // The first reply decides; a second one for the same batch must not erase or requeue anything.
    if (it == m_batches.end()) return;  // already decided
    m_batches.erase(it);
    std::erase_if(waitReportList, [batch](const WaitEntry& e) { return e.batch == batch; });
    m_failureStreak = 0;
    // Ends a back-off left by another batch too. If m_retryDue is still set, the next Update may
    // act on it at once.
    m_backOffUntil = 0;
    OutLog(engine::Format("上报成功 当前集合剩余条数: {0}", waitReportList.size()));
    SaveWaitReportList();
}

void TallomereEventTrack::OnListReportFail(uint64_t batch) {
    auto it = std::find(m_batches.begin(), m_batches.end(), batch);
    if (it == m_batches.end()) return;
    m_batches.erase(it);
    // Back behind the records queued meanwhile, in their order.
    std::vector<WaitEntry> back;
    // The predicate copies each entry of the batch before it is erased, in list order; the ids
    // stay, and with them the age.
    std::erase_if(waitReportList, [&](const WaitEntry& e) {
        if (e.batch != batch) return false;
        back.push_back(e);
        return true;
    });
    for (auto& e : back) {
        e.batch = 0;
        waitReportList.push_back(std::move(e));
    }
    double wait = kFirstBackOffSeconds;
    // Doubles once per earlier failure in a row: 30, 60, 120, 240, 480, then 960, which is cut to
    // 600. The second condition stops the growth in a long streak. Two batches failing one after
    // the other count as two steps.
    for (int i = 0; i < m_failureStreak && wait < kMaxBackOffSeconds; ++i) wait *= 2;
    wait = std::min(wait, kMaxBackOffSeconds);
    ++m_failureStreak;
    m_backOffUntil = engine::Time::unscaledTime() + wait;
    m_retryDue = true;
    OutLog(engine::Format("上报失败 error   当前集合剩余条数: {0}", waitReportList.size()));
    SaveWaitReportList();
}

void TallomereEventTrack::ReportSingle(const TrackEventRecord& record) {
    std::string text = record.ToJson();
    OutLog("单次上报数据:    " + text);
    // While in flight the text lives only in the failure callback, not in the stored list; it is
    // saved there once the post has failed.
    Post(
        BizReportRoute::Single, text, [this] { OnSingleReportSuccess(); }, [this, text] { OnSingleReportFail(text); });
}

void TallomereEventTrack::OnSingleReportSuccess() { OutLog(" 上报单条数据成功 "); }

void TallomereEventTrack::OnSingleReportFail(const std::string& text) {
    // Joins the list as a new entry and leaves the back-off alone; a batch is considered at the
    // next queued report or a due retry.
    Enqueue(text);
    SaveWaitReportList();
    OutLog(engine::Format("单次上报失败 数据放入缓存集合中  当前集合剩余条数: {0}", waitReportList.size()));
}

void TallomereEventTrack::LoadWaitReportList() {
    if (!engine::Settings::HasKey(SaveKey)) return;
    const std::string stored = engine::Settings::GetString(SaveKey);
    JsonNode root;
    bool readable = true;
    try {
        root = JsonNode::Parse(stored);
    } catch (const std::exception&) {
        readable = false;
    }
    // A JSON null is accepted as an empty list.
    if (!readable || (!root.is_array() && !root.is_null())) {
        // Kept aside so a later look can recover it; the list starts empty.
        engine::Settings::SetString(BackupKey, stored);
        engine::Log::Warning(
            engine::Format("{0} is not a JSON array of texts ({1} characters): kept under {2}, "
                           "the wait list starts empty",
                           SaveKey, stored.size(), BackupKey));
        return;
    }
    // Replaces whatever is in memory, so loading has to come before the first report.
    waitReportList.clear();
    size_t skipped = 0;
    if (root.is_array()) {
        for (const auto& item : root.items()) {
            if (!item.is_string()) {
                ++skipped;
                continue;
            }
            // Entries get new ids in stored order and batch 0: what was in flight when the game
            // ended is queued again and may reach the server twice.
            waitReportList.push_back({m_nextEntryId++, Quoted(item.AsString()), 0});
        }
    }
    if (skipped)
        engine::Log::Warning(engine::Format("{0}: skipped {1} element(s) that are not texts", SaveKey, skipped));
    // The stored list may be longer than the present bound.
    EnforceBound();
    OutLog(engine::Format(" 游戏启动读取当前本地缓存的数据条数 :{0}", waitReportList.size()));
}

void TallomereEventTrack::SaveWaitReportList() {
    std::vector<const std::string*> texts;
    texts.reserve(waitReportList.size());
    // Entries in flight are written too, without their batch mark, so a lost reply costs no
    // record.
    for (const auto& e : waitReportList) texts.push_back(&e.json);
    engine::Settings::SetString(SaveKey, ArrayText(texts));
    engine::Settings::Save();
}

void TallomereEventTrack::OutLog(const std::string& message) const {
    if (IsOutLog) LogTools::LogCyan(kLogTag, message);
}

}  // namespace game
