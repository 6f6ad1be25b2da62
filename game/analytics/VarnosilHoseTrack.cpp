/*
 * Builds a record for each tracked event from the event's own values plus the stored identity,
 * gives it an id and puts it in m_queue. Queue then writes the whole list to Settings before
 * trying a submit, so a record is on disk before its request starts. SubmitAllIncomeEvents picks
 * waiting entries and marks them in flight; the request callbacks find their entry again by id and
 * either remove it or put it back to wait. Config must have run before a record can be built,
 * because the identity comes from m_configModel.
 */
#include "game/analytics/VarnosilHoseTrack.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseRequest.h"
#include "game/analytics/VarnosilTrackClock.h"
#include "game/framework/SdkConfigAccess.h"

namespace game {

namespace {
// A refusal that sending again will not change: the record itself is at fault.
bool IsMalformedRefusal(const NetworkError& e) {
    // 408 (timeout) and 429 (too many requests) can pass with time, so they are retried like a
    // 5xx. For example, 400 drops the record while 503 keeps it.
    return e.code >= 400 && e.code < 500 && e.code != 408 && e.code != 429;
}
}  // namespace

std::string VarnosilHoseTrack::ClientName() const {
    auto* channel = TallomereEventTrack::Channel();
    return channel ? channel->AppName() : std::string();
}

// The first call also loads the stored queue. Reading it again later would replace entries whose
// requests are still running, and their callbacks would no longer find their ids.
void VarnosilHoseTrack::Config(const VarnosilHoseConfigModel& model) {
    const bool first = !m_configModel;
    m_configModel = model;
    VarnosilHoseAPIBaseHelper::set_in_debug_mode(model.in_debug_mode);
    // A later call only renews the identity: the queue in memory already holds the stored one.
    if (first) GetIncomeEventFromLocalRecords();
}

void VarnosilHoseTrack::GetIncomeEventFromLocalRecords() {
    m_queue.clear();
    if (!engine::Settings::HasKey(ad_event_local_key)) return;
    const std::string stored = engine::Settings::GetString(ad_event_local_key);
    size_t skipped = 0;
    std::vector<VarnosilHoseIncomeRecordModel> list;
    try {
        list = JsonHelper::jsonToList(stored, &skipped);
    } catch (const std::exception& e) {
        // The text is copied aside because the next UpdateIncomeEventLocalRecords overwrites
        // ad_event_local_key with the new queue.
        engine::Settings::SetString(kUnreadableQueueKey, stored);
        engine::Settings::Save();
        engine::Log::Warning(engine::Format("{0} is unreadable ({1}): kept under {2}, the queue starts empty",
                                            ad_event_local_key, e.what(), kUnreadableQueueKey));
        return;
    }
    if (skipped)
        engine::Log::Warning(
            engine::Format("{0}: skipped {1} element(s) that are not records", ad_event_local_key, skipped));
    // Ids are not stored, so loaded records get fresh ones. All of them start as waiting,
    // including those whose request was running when the last run ended.
    for (auto& r : list) m_queue.push_back({m_nextId++, std::move(r), false});
    EnforceBound();
}

// Tries to set tracking up on demand and then looks at m_configModel again. While that fails, each
// event repeats the attempt and is dropped, but the warning appears only once per tracker object.
bool VarnosilHoseTrack::EnsureConfigured() {
    if (!m_configModel) AnalyticsHub::InitEventTracking();
    if (m_configModel) return true;
    if (!m_saidUnconfigured)
        engine::Log::Warning(AnalyticsHub::EventTrackingAllowed()
                                 ? "VarnosilHoseTrack: no identity configured, events are dropped"
                                 : "VarnosilHoseTrack: tracking is not allowed, events are dropped");
    m_saidUnconfigured = true;
    return false;
}

bool VarnosilHoseTrack::HaveConfirmedChannel() {
    if (engine::Settings::HasKey(kConfirmChannelKey)) return true;
    engine::Settings::SetString(kConfirmChannelKey, "confirmed");
    engine::Settings::Save();
    return false;
}

// Writes only the identity and time fields and leaves event_name, prices and the like to the
// caller. Values a caller wants in init_time, time or stay_time must be set after this call.
// GetInitTimeString stores the first-launch time if there is none yet, so building any record ends
// the first-launch state.
void VarnosilHoseTrack::BuildRecordByModel(VarnosilHoseIncomeRecordModel& r, const VarnosilHoseConfigModel& c) const {
    r.app_name = c.app_name;
    r.app_version = c.app_version;
    r.country_code = c.country_code;
    r.user_id = c.user_id;
    r.bundle_id = c.bundle_id;
    r.idfv = c.idfv;
    r.idfa = c.idfa;
    r.android_id = c.android_id;
    r.gaid = c.gaid;
    r.attribution = c.attribution;
    r.media_source = c.media_source;
    r.country = c.country_code;
    r.pkgname = c.bundle_id;
    r.init_time = GetInitTimeString();
    r.stay_time = StaySeconds();
    r.time = VarnosilTrackClock::NowTimestamp();
}

// Has an effect only before init_time is stored. It must therefore run ahead of the other Track
// methods, since building their records stores that time and makes IsFirstLaunch false.
void VarnosilHoseTrack::TrackFirstLaunchEvent() {
    if (!m_configModel || !IsFirstLaunch()) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = "first_launch";
    BuildRecordByModel(r, *m_configModel);
    // Set after BuildRecordByModel, which has just written the current time into r.time; here the
    // event carries exactly the stored first-launch time.
    r.init_time = r.time = GetInitTimeString();
    r.stay_time = 0;
    Queue(std::move(r));
}

void VarnosilHoseTrack::TrackLaunchEvent() {
    if (!m_configModel) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = "launch";
    BuildRecordByModel(r, *m_configModel);
    r.init_time = r.time = GetInitTimeString();
    r.stay_time = 0;
    Queue(std::move(r));
}

void VarnosilHoseTrack::TrackChannelConfirmEvent() {
    // The identity is tested first because HaveConfirmedChannel stores its mark as it answers. The
    // other way round, a call without identity would use up the single confirmation and queue
    // nothing.
    if (!m_configModel || HaveConfirmedChannel()) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = "channel_confirm";
    BuildRecordByModel(r, *m_configModel);
    Queue(std::move(r));
}

void VarnosilHoseTrack::TrackAdEvent(VarnosilAdEventNameEnum kind, const std::string& adNetwork, double revenue) {
    if (!EnsureConfigured()) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = EventName(kind);
    // The bidder: the mediation service's platform name, a build setting.
    r.ad_platform = SdkConfigAccess::GetMediationPlatformName();
    r.placement_key = adNetwork;
    r.ecpm = revenue;
    BuildRecordByModel(r, *m_configModel);
    Queue(std::move(r));
}

// Puts its values into fields that other events use differently: here product_id and placement_key
// hold the two numbers and ecpm holds a count. The meaning of a record's fields depends on its
// event_name.
void VarnosilHoseTrack::TrackAdNetworkManagerEvent(const std::string& adValue, const std::string& previousNumber,
                                                   const std::string& newNumber, int watchCount) {
    if (!EnsureConfigured()) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = "ad_network";
    r.ad_platform = adValue;
    r.product_id = previousNumber;
    r.placement_key = newNumber;
    r.ecpm = watchCount;
    BuildRecordByModel(r, *m_configModel);
    Queue(std::move(r));
}

void VarnosilHoseTrack::TrackIAPEvent(double price, const std::string& currency, const std::string& title,
                                      const std::string& productId, const std::string& order, const std::string& flag) {
    TrackIAPRelatedEvent("iap", price, currency, title, productId, order, flag);
}

void VarnosilHoseTrack::TrackIAPSubscriptionEvent(double price, const std::string& currency, const std::string& title,
                                                  const std::string& productId, const std::string& order,
                                                  const std::string& flag) {
    TrackIAPRelatedEvent("IAP/subscription", price, currency, title, productId, order, flag);
}

void VarnosilHoseTrack::TrackIAPRelatedEvent(const std::string& eventName, double price, const std::string& currency,
                                             const std::string& title, const std::string& productId,
                                             const std::string& order, const std::string& flag) {
    if (!EnsureConfigured()) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = eventName;
    r.price = price;
    r.currency_code = currency;
    r.product_name = title;
    r.product_id = productId;
    r.order_id = order;
    r.placement_key = flag;
    BuildRecordByModel(r, *m_configModel);
    Queue(std::move(r));
}

// Unlike the ad and purchase events, this does not try to set tracking up: without an identity the
// event is dropped silently.
void VarnosilHoseTrack::TrackCustomEvent(const std::string& name, const std::string& platform) {
    if (!m_configModel) return;
    VarnosilHoseIncomeRecordModel r;
    r.event_name = name;
    r.ad_platform = platform;
    r.placement_key = platform;
    r.ecpm = 0;
    BuildRecordByModel(r, *m_configModel);
    Queue(std::move(r));
}

void VarnosilHoseTrack::Queue(VarnosilHoseIncomeRecordModel record) {
    AddIncomeRecords({m_nextId++, std::move(record), false});
    // Stored before the submit, so the record survives if the application ends while the request
    // is running.
    UpdateIncomeEventLocalRecords();
    TryToSubmitIncomeEventsIfCountEnough();
}

// Used for new records and for failed ones coming back. New records have fresh ids, so the check
// matters for a returning entry, which must have left the queue first.
void VarnosilHoseTrack::AddIncomeRecords(Entry entry) {
    // Only the very same record queued again is a double; equal times are not.
    const bool twice = std::any_of(m_queue.begin(), m_queue.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (twice) {
        EventLogSender::Instance().LogEvent("report_double", entry.record.event_name, {});
        return;
    }
    m_queue.push_back(std::move(entry));
    EnforceBound();
}

// Erases from the front, in flight or not. A callback for an erased entry then finds no id and
// leaves the queue alone. The caller stores the shortened queue, except after loading, where the
// next update does it.
void VarnosilHoseTrack::EnforceBound() {
    if (m_queue.size() <= kMaxQueuedRecords) return;
    const size_t drop = m_queue.size() - kMaxQueuedRecords;
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(drop));
    const size_t before = m_droppedByBound;
    m_droppedByBound += drop;
    // The first drop and then every hundredth, so a long outage does not flood the log.
    if (before == 0 || before / 100 != m_droppedByBound / 100)
        engine::Log::Warning(engine::Format("{0} full ({1}): dropped {2} oldest record(s), {3} since start",
                                            ad_event_local_key, kMaxQueuedRecords, drop, m_droppedByBound));
}

// Rewrites the complete list each time, in queue order and with records in flight included. Ids
// and the inFlight flag are left out, as they mean nothing after a restart.
void VarnosilHoseTrack::UpdateIncomeEventLocalRecords() {
    std::vector<VarnosilHoseIncomeRecordModel> list;
    list.reserve(m_queue.size());
    for (const auto& e : m_queue) list.push_back(e.record);
    engine::Settings::SetString(ad_event_local_key, JsonHelper::listToJson(list));
    engine::Settings::Save();
}

void VarnosilHoseTrack::TryToSubmitIncomeEventsIfCountEnough() {
    // The size counts records in flight too. A trigger count of zero or less acts as 1, so even
    // one record starts a submit attempt.
    if (m_queue.size() >= static_cast<size_t>(std::max(1, income_event_request_trigger_count))) SubmitAllIncomeEvents();
}

size_t VarnosilHoseTrack::InFlightCount() const {
    return static_cast<size_t>(
        std::count_if(m_queue.begin(), m_queue.end(), [](const Entry& e) { return e.inFlight; }));
}

double VarnosilHoseTrack::BackOffRemaining() const {
    return std::max(0.0, m_backOffUntil - engine::Time::unscaledTime());
}

// Leaves records queued whenever sending is not possible: base information not loaded, back-off
// running or no domain. Later calls from Queue, the periodic tick or regained focus try again.
void VarnosilHoseTrack::SubmitAllIncomeEvents() {
    if (!IsSetUp() || BackOffRemaining() > 0) return;
    if (VarnosilHoseAPIBaseHelper::Domain().empty()) {
        if (!m_saidNoDomain)
            engine::Log::Warning("VarnosilHoseTrack: no event-tracking domain is set; records wait in the queue");
        m_saidNoDomain = true;
        return;
    }
    // Ids are collected rather than pointers or positions, because erasing or adding entries would
    // invalidate those. An id that has left the queue by its turn is skipped.
    std::vector<uint64_t> waiting;
    for (const auto& e : m_queue)
        if (!e.inFlight) waiting.push_back(e.id);
    if (waiting.empty()) return;
    const size_t batch = static_cast<size_t>(std::max(1, income_event_request_batch_count));
    // The batch count sets how many requests start, not how many records one request carries. With
    // a batch count of 4, 3 waiting records start 1 request, 8 start 2 and 11 also start 2; the
    // rest wait for a later submit. The result never exceeds waiting.size(), so waiting[i] stays
    // in range.
    const size_t sends = waiting.size() <= batch ? 1 : waiting.size() / batch;
    for (size_t i = 0; i < sends; ++i) {
        auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const Entry& e) { return e.id == waiting[i]; });
        if (it != m_queue.end()) BatchSubmitIncomeEvents(*it);
    }
    // Nothing to store: records in flight stay in the stored queue until the backend accepts them.
}

// The callbacks capture the id and not the entry, since the reference can dangle once m_queue
// changes. The flag is set before the request starts, which keeps a further submit from sending
// the same record twice.
void VarnosilHoseTrack::BatchSubmitIncomeEvents(Entry& entry) {
    entry.inFlight = true;
    const uint64_t id = entry.id;
    VarnosilHoseRequest<VarnosilHoseAdRecordOperation, VarnosilHoseAdRecordInput, VarnosilHoseAdRecordOutput> request;
    request.API.input.Record = JsonHelper::listToJson({entry.record});
    engine::Ref<VarnosilHoseTrack> self(this);
    request.Request(
        [self, id](const VarnosilHoseAdRecordOutput&) {
            if (self) self->OnSent(id);
        },
        [self, id](const NetworkError& e) {
            if (self) self->OnSendFailed(id, e);
        });
}

void VarnosilHoseTrack::OnSent(uint64_t id) {
    // One success ends the back-off for all records, even if another request failed moments
    // before.
    m_failureStreak = 0;
    m_backOffUntil = 0;
    const auto before = m_queue.size();
    std::erase_if(m_queue, [id](const Entry& e) { return e.id == id; });
    // The size is unchanged when the bound has already dropped the record; there is then nothing
    // new to store.
    if (m_queue.size() != before) UpdateIncomeEventLocalRecords();
}

void VarnosilHoseTrack::OnSendFailed(uint64_t id, const NetworkError& error) {
    VarnosilHoseLogger::log(error.ToString());
    auto it = std::find_if(m_queue.begin(), m_queue.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_queue.end()) return;  // dropped by the bound meanwhile
    Entry entry = std::move(*it);
    // The entry must leave the queue before AddIncomeRecords gets it back; otherwise its id would
    // count as a double and it would keep its in-flight mark.
    m_queue.erase(it);
    // A malformed record says nothing about the backend's health, so the back-off and the failure
    // streak stay as they are.
    if (IsMalformedRefusal(error)) {
        ++m_droppedMalformed;
        engine::Log::Warning(
            engine::Format("VarnosilHoseTrack: the backend refused a \"{0}\" record (HTTP {1}), "
                           "dropped; {2} dropped as malformed since start",
                           entry.record.event_name, error.code, m_droppedMalformed));
        UpdateIncomeEventLocalRecords();
        return;
    }
    // Requests of one submit that fail together count as one failure.
    if (BackOffRemaining() <= 0) {
        double wait = kFirstBackOffSeconds;
        // Doubles once per earlier failure in the streak: 60, 120, 240, 480, 960, 1920, then 3840
        // cut to 3600. Stopping at the maximum keeps the value bounded however long the streak
        // grows.
        for (int i = 0; i < m_failureStreak && wait < kMaxBackOffSeconds; ++i) wait *= 2;
        wait = std::min(wait, kMaxBackOffSeconds);
        ++m_failureStreak;
        m_backOffUntil = engine::Time::unscaledTime() + wait;
    }
    // Back at the end of the queue; it goes out with a submit after the back-off.
    entry.inFlight = false;
    AddIncomeRecords(std::move(entry));
    UpdateIncomeEventLocalRecords();
}

std::vector<VarnosilHoseIncomeRecordModel> VarnosilHoseTrack::QueuedRecords() const {
    std::vector<VarnosilHoseIncomeRecordModel> out;
    out.reserve(m_queue.size());
    for (const auto& e : m_queue) out.push_back(e.record);
    return out;
}

}  // namespace game
