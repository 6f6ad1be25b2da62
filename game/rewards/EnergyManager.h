#pragma once
// Energy (lives): points spent on failed levels that come back one at a time
// up to a maximum, endless for new players, and free while unlimited energy
// time runs. Saves "EnergyData" and reports its state as "EnergyRecovery"
// (energy, seconds to the next point) or "EnergyVip" (seconds of unlimited
// time left). Main thread only.

#include <cstdint>

#include "engine/run/Scheduler.h"
#include "game/data/EnergyData.h"
#include "game/data/GlobalConfigModel.h"
#include "game/framework/MonoSingleton.h"

namespace game {

enum class EnergyType { Em_Energy_Recovery = 0, Em_Energy_VIP = 1 };

class EnergyManager : public MonoSingleton<EnergyManager> {
    ENGINE_COMPONENT(EnergyManager)
public:
    static constexpr const char* DataKey = "EnergyData";
    // The gap used when the table gives none that can be counted with.
    static constexpr int32_t kDefaultRecoveryGap = 1800;

    // Loads the record and derives the state; with the penalty, a level left
    // by killing the game costs its point now.
    void InitEnergy(bool withForceQuitPenalty);

    // The global table's energy row, its maximum taken from the A/B-test record.
    EnergyConfig m_EnergyModel() const;
    // New players play without energy limits.
    bool m_bUseEndlessEnergy() const;
    bool bIsEnergyViping() const;
    bool bHaveEnergy(int32_t amount) const;
    // Adds (positive) or spends (negative) points; false when refused, nothing changed.
    bool bAddEnergy(int32_t amount);
    void AddEnergyVipTime(int32_t seconds);
    void RemoveVIP_Debug();
    void SetForceQuit(bool flag);
    void Save() const;
    void BroadcastMsg() const;

    // Advertisement refills are capped per UTC day: true when none was counted
    // on now's UTC date, or fewer than the cap.
    bool IsAdRefillAllowedToday(int64_t now, int32_t dailyCap) const;
    // Counts one refill on now's UTC date (1 on a new date) and saves at once.
    void CountAdRefill(int64_t now);
    static bool IsSameUtcDay(int64_t a, int64_t b);

    // The one-second tick (the timer calls it).
    void TimeMinus();
    void SetTicking(bool on);

    const EnergyData& m_EnergyData() const { return m_data; }
    EnergyType m_emType() const { return m_type; }
    int32_t m_nCDTime() const { return m_cd; }

    // Back from the background: the state is derived again from the stored times,
    // so the points and unlimited time of the pause are not lost to game time.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // A full gap to the next point, saved; the caller starts the tick.
    void StartRecoveryCountdown(int32_t gap);
    void StopTicking();

    EnergyData m_data;
    EnergyType m_type = EnergyType::Em_Energy_Recovery;
    int32_t m_cd = 0;
    bool m_inited = false;
    engine::TimerHandle m_tick;
};

}  // namespace game
