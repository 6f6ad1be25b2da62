#pragma once
// Base of the event tracker: the first-launch time ("init_time"), the timing
// constants and the periodic submit (every 60 s of unscaled time, and when the
// application regains focus). When the tracker object is made it loads the
// client's asset and sets the base information; without the asset it logs
// "VarnosilHoseConfig 设置不存在" and stays unset (nothing is sent).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class VarnosilTrackInitTime {
public:
    static constexpr const char* kInitTimeKey = "init_time";
    static constexpr const char* kUnreadableKey = "init_time_unreadable";

    // True while no first-launch time is stored.
    static bool IsFirstLaunch();
    // The stored first-launch timestamp; the first call stores now.
    static std::string GetInitTimeString();
    // Its milliseconds; nothing when the stored text cannot be read (logged once, copied aside).
    static std::optional<int64_t> GetInitTime();
    // Whole seconds since the first launch, 0 when it cannot be read (or lies ahead).
    static int StaySeconds();

    // Sets the base information from the asset; false (logged) without it.
    static bool LoadBaseInfo(const std::string& clientName);
};

template <class T> class VarnosilTrackBase : public MonoSingleton<T>, public VarnosilTrackInitTime {
public:
    int income_event_request_trigger_count = 1;
    int income_event_request_batch_count = 4;
    double income_event_request_interval = 60;  // seconds

    virtual void SubmitAllIncomeEvents() = 0;
    bool IsSetUp() const { return m_setUp; }

    void Awake() override {
        m_setUp = LoadBaseInfo(ClientName());
        m_nextTick = engine::Time::unscaledTime() + income_event_request_interval;
    }
    void Update() override {
        if (!m_setUp || engine::Time::unscaledTime() < m_nextTick) return;
        m_nextTick = engine::Time::unscaledTime() + income_event_request_interval;
        SubmitAllIncomeEvents();
    }
    void OnApplicationFocus(bool focused) override {
        if (focused && m_setUp) SubmitAllIncomeEvents();
    }

protected:
    VarnosilTrackBase() = default;
    VarnosilTrackBase(const VarnosilTrackBase&) = default;
    virtual std::string ClientName() const = 0;

private:
    bool m_setUp = false;
    double m_nextTick = 0;
};

}  // namespace game
