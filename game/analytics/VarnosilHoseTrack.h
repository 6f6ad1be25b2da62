#pragma once
// The maker's event tracker: turns install, launch, channel, ad, conversion and
// purchase happenings into records, queues them (stored under
// "ad_event_local_key_v2", surviving restarts) and sends them one per request.
//
// Every event is queued; a record stays in the stored queue while its request
// runs and leaves it only when the backend accepts it, so a record pending at
// exit goes out in the next run. After a failure no submit starts before a
// back-off (60 s, doubling to 1 h) has passed. The queue is bounded (200, the
// oldest dropped and counted); a record the backend refuses as malformed (4xx
// other than 408 and 429) is dropped and counted. Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/analytics/NetworkError.h"
#include "game/analytics/VarnosilHoseConfigModel.h"
#include "game/analytics/VarnosilHoseIncomeRecordModel.h"
#include "game/analytics/VarnosilTrackBase.h"

namespace game {

class VarnosilHoseTrack : public VarnosilTrackBase<VarnosilHoseTrack> {
    ENGINE_COMPONENT(VarnosilHoseTrack)
public:
    static constexpr const char* ad_event_local_key = "ad_event_local_key_v2";
    static constexpr const char* kUnreadableQueueKey = "ad_event_local_key_v2_unreadable";
    static constexpr const char* kConfirmChannelKey = "confirm_channel";
    static constexpr size_t kMaxQueuedRecords = 200;
    static constexpr double kFirstBackOffSeconds = 60;
    static constexpr double kMaxBackOffSeconds = 3600;

    VarnosilHoseTrack() = default;
    VarnosilHoseTrack(const VarnosilHoseTrack&) = default;

    void Config(const VarnosilHoseConfigModel& model);
    const VarnosilHoseConfigModel* ConfigModel() const { return m_configModel ? &*m_configModel : nullptr; }

    void TrackFirstLaunchEvent();
    void TrackLaunchEvent();
    void TrackChannelConfirmEvent();
    void TrackAdEvent(VarnosilAdEventNameEnum kind, const std::string& adNetwork, double revenue);
    void TrackAdNetworkManagerEvent(const std::string& adValue, const std::string& previousNumber,
                                    const std::string& newNumber, int watchCount);
    void TrackIAPEvent(double price, const std::string& currency, const std::string& title,
                       const std::string& productId, const std::string& order, const std::string& flag);
    void TrackIAPSubscriptionEvent(double price, const std::string& currency, const std::string& title,
                                   const std::string& productId, const std::string& order, const std::string& flag);
    void TrackCustomEvent(const std::string& name, const std::string& platform);

    // Stores "confirmed" on the first call; true once it is stored.
    static bool HaveConfirmedChannel();
    void BuildRecordByModel(VarnosilHoseIncomeRecordModel& record, const VarnosilHoseConfigModel& config) const;

    void SubmitAllIncomeEvents() override;

    // The queue, oldest first, records in flight included.
    std::vector<VarnosilHoseIncomeRecordModel> QueuedRecords() const;
    size_t QueuedCount() const { return m_queue.size(); }
    size_t InFlightCount() const;
    size_t DroppedByBound() const { return m_droppedByBound; }
    size_t DroppedAsMalformed() const { return m_droppedMalformed; }
    double BackOffRemaining() const;

    static void ResetForTests() { MonoSingleton<VarnosilHoseTrack>::ResetForTests(); }

protected:
    std::string ClientName() const override;

private:
    struct Entry {
        uint64_t id = 0;
        VarnosilHoseIncomeRecordModel record;
        bool inFlight = false;
    };

    bool EnsureConfigured();
    void Queue(VarnosilHoseIncomeRecordModel record);
    void AddIncomeRecords(Entry entry);
    void UpdateIncomeEventLocalRecords();
    void TryToSubmitIncomeEventsIfCountEnough();
    void GetIncomeEventFromLocalRecords();
    void BatchSubmitIncomeEvents(Entry& entry);
    void OnSent(uint64_t id);
    void OnSendFailed(uint64_t id, const NetworkError& error);
    void TrackIAPRelatedEvent(const std::string& eventName, double price, const std::string& currency,
                              const std::string& title, const std::string& productId, const std::string& order,
                              const std::string& flag);
    void EnforceBound();

    std::optional<VarnosilHoseConfigModel> m_configModel;
    std::vector<Entry> m_queue;
    uint64_t m_nextId = 1;
    size_t m_droppedByBound = 0;
    size_t m_droppedMalformed = 0;
    int m_failureStreak = 0;
    double m_backOffUntil = 0;  // unscaled game time
    bool m_saidNoDomain = false;
    bool m_saidUnconfigured = false;
};

}  // namespace game
