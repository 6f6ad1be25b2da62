#pragma once
// The client of the maker's business reports. Records are filled with the
// common app and device values, turned into JSON text and queued in a wait
// list kept in stored settings ("WaitReportDatas", no prefix); once the cache
// limit (20) of records waits, the oldest go to the game server in one batch.
//
// A batch stays in the stored list while in flight and leaves it only when the
// server confirms it (reply code 1 or 200); any other end puts it back behind
// the records queued meanwhile. The list is bounded (the oldest records go
// first), and after a failed batch no new batch starts before a back-off of
// 30 s, doubling to 10 min, has passed. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/BizReportChannel.h"
#include "game/analytics/BizReportItem.h"
#include "game/analytics/TrackEventRecord.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class TallomereEventTrack : public MonoSingleton<TallomereEventTrack> {
    ENGINE_COMPONENT(TallomereEventTrack)
public:
    static constexpr const char* SaveKey = "WaitReportDatas";
    // Where an unreadable stored list is kept aside.
    static constexpr const char* BackupKey = "WaitReportDatas_unreadable";
    static constexpr const char* kLogTag = "上报数据:";
    static constexpr int kDefaultMaxWaitListSize = 500;
    static constexpr double kFirstBackOffSeconds = 30;
    static constexpr double kMaxBackOffSeconds = 600;

    TallomereEventTrack() = default;
    TallomereEventTrack(const TallomereEventTrack&) = default;

    void Report(TrackEventRecord& record) { AddReport(record); }
    void Report(TrackEventRecord&& record) { AddReport(record); }
    // Type 1 an interstitial ("InterstitialAds"), 0 a rewarded ad ("VideoAD"); others leave the action unset.
    void ReportAD(int adType, const std::string& channel);

    // The way to the game server; without one every post fails (and is kept).
    static void SetChannel(std::shared_ptr<BizReportChannel> channel);
    static BizReportChannel* Channel();

    static BizReportItem BuildConfig();
    void LoadWaitReportList();
    void SaveWaitReportList();

    void SetIsOutLog(bool on) { IsOutLog = on; }
    void SetReportOnSwitch(bool on) { ReportOnSwitch = on; }
    void SetMaxAmountOfCacheData(int n) { MaximumAmountOfCacheData = n; }
    void SetMaxWaitListSize(int n);

    // Every stored record text, oldest first, batches in flight included.
    std::vector<std::string> WaitReportTexts() const;
    size_t WaitCount() const { return waitReportList.size(); }
    // Records not in a batch in flight.
    size_t QueuedCount() const;
    size_t InFlightCount() const { return waitReportList.size() - QueuedCount(); }
    size_t BatchesInFlight() const { return m_batches.size(); }
    // Seconds until a batch may start again after a failure; 0 when none is due.
    double BackOffRemaining() const;
    size_t DroppedByBound() const { return m_droppedByBound; }
    const BizReportItem* ConfigModel() const { return m_hasConfig ? &configModel : nullptr; }

    void Awake() override;
    void Update() override;

    // Tests only: a fresh process (the engine reset destroys the object).
    static void ResetForTests() { MonoSingleton<TallomereEventTrack>::ResetForTests(); }

private:
    struct WaitEntry {
        uint64_t id = 0;
        std::string json;    // the record's text as a JSON string, escaped once when queued
        uint64_t batch = 0;  // 0: queued; else the batch in flight
    };

    void AddReport(TrackEventRecord& record);
    void Enqueue(std::string_view text);
    void ReportSingle(const TrackEventRecord& record);
    void Post(BizReportRoute route, std::string body, std::function<void()> confirmed, std::function<void()> failed);
    void ReportWaitList();
    void PostDueBatches();
    void OnListReportSuccess(uint64_t batch);
    void OnListReportFail(uint64_t batch);
    void OnSingleReportSuccess();
    void OnSingleReportFail(const std::string& text);
    void EnforceBound();
    void OutLog(const std::string& message) const;

    BizReportItem configModel;
    bool m_hasConfig = false;
    std::vector<WaitEntry> waitReportList;
    int MaximumAmountOfCacheData = 20;
    bool ReportOnSwitch = true;
    bool IsOutLog = false;
    int m_maxWaitListSize = kDefaultMaxWaitListSize;

    uint64_t m_nextEntryId = 1;
    uint64_t m_nextBatchId = 1;
    std::vector<uint64_t> m_batches;  // batches in flight
    int m_failureStreak = 0;
    double m_backOffUntil = 0;  // unscaled game time
    bool m_retryDue = false;    // a batch may start at the end of the back-off
    size_t m_droppedByBound = 0;
};

}  // namespace game
