/*
 * Keeps the energy points and one countdown, m_cd, which means either seconds to the next point or
 * seconds of unlimited time, depending on m_type. A one-second timer moves the countdown and is
 * cancelled when recovery reaches the maximum. InitEnergy derives the whole state from the saved
 * absolute times, and runs again on resume, when unlimited time is changed and when it ends, which
 * corrects any drift of the timer. Changes are written to the record before BroadcastMsg tells the
 * listeners.
 */
#include "game/rewards/EnergyManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/DebugLog.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

namespace {
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Holds a span at the ends of the range: a negative one becomes 0, one beyond 32 bits becomes the
// largest count.
int32_t SecondsToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kInt32Max)); }
}  // namespace

// Works on a copy of the table row, so the replaced maximum and gap do not reach the shared
// configuration.
EnergyConfig EnergyManager::m_EnergyModel() const {
    EnergyConfig model = ConfigRegistry::GetGlobalConfig()->EnergyConfig;
    model.MaxEnergy = ConfigRegistry::GetABTestConfig()->ABMaxEnergy;
    if (model.EnergyRecoveryGap <= 0) {
        // A bad table must not divide the catch-up by zero.
        static int32_t s_loggedGap = 1;
        // The start value 1 is a valid gap and so never equals a bad one: the first bad value is
        // logged, and after that only a different one.
        if (s_loggedGap != model.EnergyRecoveryGap) {
            s_loggedGap = model.EnergyRecoveryGap;
            engine::Log::Warning(engine::Format("EnergyConfig: EnergyRecoveryGap {0} is not positive; using {1} s",
                                                model.EnergyRecoveryGap, kDefaultRecoveryGap));
        }
        model.EnergyRecoveryGap = kDefaultRecoveryGap;
    }
    return model;
}

bool EnergyManager::m_bUseEndlessEnergy() const {
    // With a threshold of 10, a player who has passed level 9 is still endless and one who has
    // passed level 10 is not.
    return PlayerDataHub::GetMaxPassedLevel() < ConfigRegistry::GetABTestConfig()->UseEndlessEnergyModel;
}

bool EnergyManager::bIsEnergyViping() const {
    return m_bUseEndlessEnergy() || (m_type == EnergyType::Em_Energy_VIP && m_cd > 0);
}

bool EnergyManager::bHaveEnergy(int32_t amount) const { return bIsEnergyViping() || m_data.Energy >= amount; }

// Replaces m_data with the saved record, so callers save their own changes first, as
// AddEnergyVipTime does.
void EnergyManager::InitEnergy(bool withForceQuitPenalty) {
    m_inited = true;
    m_data = SaveDataSerializer::Instance().Load<EnergyData>(DataKey);
    const EnergyConfig model = m_EnergyModel();
    const int32_t max = model.MaxEnergy;
    const int32_t gap = model.EnergyRecoveryGap;
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    bool tick = true;
    m_cd = m_data.GetVipSecondsLeft();
    // Unlimited time goes first and leaves NextRecoveryTime alone; points that fall due meanwhile
    // are caught up by the call that ends it.
    if (m_cd >= 1) {
        m_type = EnergyType::Em_Energy_VIP;
    } else {
        m_type = EnergyType::Em_Energy_Recovery;
        m_cd = 0;
        if (m_data.NextRecoveryTime < 1) {
            // No countdown ever ran: start one when the maximum now lies above the energy.
            if (m_data.Energy < max) StartRecoveryCountdown(gap);
            tick = m_data.Energy < max;
        } else if (now < m_data.NextRecoveryTime) {
            m_cd = SecondsToInt32(m_data.NextRecoveryTime - now);
        } else if (m_data.Energy <= max) {
            // Catch up on the points that came back while the game was closed.
            const int64_t elapsed = now - m_data.NextRecoveryTime;
            // The + 1 is the point due at NextRecoveryTime itself. With a gap of 1800 and 4000 s
            // elapsed, 4000 / 1800 + 1 gives 3 points, and the next one is 1800 - 400 = 1400 s
            // away.
            const int64_t energy = static_cast<int64_t>(m_data.Energy) + elapsed / gap + 1;
            if (energy < max) {
                m_data.Energy = static_cast<int32_t>(energy);
                m_cd = gap - static_cast<int32_t>(elapsed % gap);
            } else {
                // Recovery stops at the maximum and m_cd stays 0, as no further point is due.
                m_data.Energy = max;
            }
            m_data.SetNextRecoveryIn(m_cd);
            Save();
        }
    }
    // SetTicking runs one tick at once; if the energy is already full, that tick stops the timer
    // again.
    if (tick) SetTicking(true);
    // Every path looks at the mark of a level killed in play.
    if (withForceQuitPenalty && m_data.ForceMinus) {
        // Charged after the state is known, so it is free during unlimited time and can start a
        // countdown otherwise. At zero energy the spend is refused, and the mark is cleared all
        // the same.
        bAddEnergy(-1);
        m_data.ForceMinus = false;
        Save();
    }
    BroadcastMsg();
}

void EnergyManager::StartRecoveryCountdown(int32_t gap) {
    m_cd = gap;
    m_data.SetNextRecoveryIn(gap);
    Save();
}

bool EnergyManager::bAddEnergy(int32_t amount) {
    if (amount == 0) return true;
    const int32_t max = m_EnergyModel().MaxEnergy;
    if (amount < 0) {
        if (bIsEnergyViping()) return true;
        // Summed in 64 bits, and refused before anything changes.
        if (static_cast<int64_t>(m_data.Energy) + amount < 0) return false;
        m_data.Energy += amount;
        // A countdown starts whenever energy lies below the maximum and none runs.
        const bool running =
            m_type == EnergyType::Em_Energy_VIP || (m_cd > 0 && engine::Engine::Get().scheduler().IsPending(m_tick));
        // With a maximum of 5, spending from 5 to 4 starts a full gap. A further spend to 3 finds
        // the countdown running and leaves it, so the next point is not put off. Both branches
        // save the spend.
        if (m_data.Energy < max && !running) {
            StartRecoveryCountdown(m_EnergyModel().EnergyRecoveryGap);
            SetTicking(true);
        } else {
            Save();
        }
    } else {
        const int64_t energy = static_cast<int64_t>(m_data.Energy) + amount;
        if (energy > kInt32Max) {
            engine::Log::Warning(
                engine::Format("EnergyManager: energy would reach {0}, beyond a 32-bit count; refused", energy));
            return false;
        }
        // Not capped at the maximum: grants may go above it, and recovery then rests until
        // spending brings the count below.
        m_data.Energy = static_cast<int32_t>(energy);
        // Limited to the recovery state, because during unlimited time the same timer counts that
        // time down.
        if (m_type == EnergyType::Em_Energy_Recovery && m_data.Energy >= max) StopTicking();
        Save();
    }
    BroadcastMsg();
    return true;
}

void EnergyManager::AddEnergyVipTime(int32_t seconds) {
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    // Extends from the later of the stored expiry and now: 600 s left plus 1800 gives 2400 s,
    // while an expiry in the past adds nothing and takes nothing away.
    const int64_t expiry = std::max(m_data.VipExpireTime, now) + seconds;
    if (expiry - now > kInt32Max) {
        engine::Log::Warning(engine::Format(
            "EnergyManager: {0} s of unlimited energy would pass a 32-bit count; refused", expiry - now));
        return;
    }
    m_data.VipExpireTime = expiry;
    Save();
    // Passes false so that the mark of a level being played is not charged in mid-session.
    InitEnergy(false);
}

void EnergyManager::RemoveVIP_Debug() {
    if (!bIsEnergyViping()) return;
    m_cd = 0;
    m_data.VipExpireTime = 0;
    Save();
    InitEnergy(false);
}

void EnergyManager::SetForceQuit(bool flag) {
    if (m_bUseEndlessEnergy()) return;
    m_data.ForceMinus = flag;
    Save();
}

void EnergyManager::Save() const { SaveDataSerializer::Instance().Save(DataKey, m_data); }

bool EnergyManager::IsSameUtcDay(int64_t a, int64_t b) {
    // Integer division rounds toward zero, so times before 1970 are shifted to round down: -1
    // gives (-1 - 86399) / 86400 = -1, not day 0.
    auto day = [](int64_t t) { return t >= 0 ? t / 86400 : (t - 86399) / 86400; };
    return day(a) == day(b);
}

bool EnergyManager::IsAdRefillAllowedToday(int64_t now, int32_t dailyCap) const {
    // A count from another day is ignored here; CountAdRefill replaces it with 1 at the next
    // refill.
    return !IsSameUtcDay(m_data.AdAddEnergyTime, now) || m_data.AdAddEnergy < dailyCap;
}

void EnergyManager::CountAdRefill(int64_t now) {
    if (IsSameUtcDay(m_data.AdAddEnergyTime, now) && m_data.AdAddEnergy < std::numeric_limits<int32_t>::max())
        ++m_data.AdAddEnergy;
    else m_data.AdAddEnergy = 1;
    m_data.AdAddEnergyTime = now;
    Save();
}

// Handlers read the values by position: the unlimited message carries its seconds first, the
// recovery message the energy first and the seconds second.
void EnergyManager::BroadcastMsg() const {
    if (m_type == EnergyType::Em_Energy_VIP) {
        DebugLog::LogAtLevel(engine::Format("EnergyVip {0}", m_cd), DebugLogLevel::EM_DEBUGGER_LOG);
        GameEventBus::Instance().Send(DataEventNames::EnergyVip, m_cd);
    } else {
        DebugLog::LogAtLevel(engine::Format("EnergyRecovery {0} {1}", m_data.Energy, m_cd),
                             DebugLogLevel::EM_DEBUGGER_LOG);
        GameEventBus::Instance().Send(DataEventNames::EnergyRecovery, m_data.Energy, m_cd);
    }
}

void EnergyManager::TimeMinus() {
    if (m_type == EnergyType::Em_Energy_VIP) {
        if (--m_cd <= 0) {
            // The game clock can run ahead of the wall clock: only the stored expiry ends the time.
            m_cd = m_data.GetVipSecondsLeft();
            if (m_cd <= 0) InitEnergy(false);
        }
    } else {
        const EnergyConfig model = m_EnergyModel();
        if (m_data.Energy >= model.MaxEnergy) {
            StopTicking();
        } else if (--m_cd <= 0) {
            ++m_data.Energy;
            // StopTicking sets m_cd to 0, so this has to come before the next recovery time is
            // stored from it.
            if (m_data.Energy >= model.MaxEnergy) StopTicking();
            else m_cd = model.EnergyRecoveryGap;
            m_data.SetNextRecoveryIn(m_cd);
            Save();
        }
    }
    BroadcastMsg();
}

void EnergyManager::StopTicking() {
    m_cd = 0;
    engine::Engine::Get().scheduler().Cancel(m_tick);
}

void EnergyManager::SetTicking(bool on) {
    engine::Engine::Get().scheduler().Cancel(m_tick);
    if (!on) return;
    // The timer is created before the immediate tick, because that tick may cancel it through
    // m_tick. The other way round, the new timer would keep running at full energy.
    m_tick = InvokeRepeating([this] { TimeMinus(); }, 1.0f, 1.0f);
    TimeMinus();
}

void EnergyManager::OnApplicationPause(bool paused) {
    if (!paused && m_inited) InitEnergy(false);
}

// The timer's callback holds a plain this, so it must not outlive the object.
void EnergyManager::OnDestroy() { engine::Engine::Get().scheduler().Cancel(m_tick); }

}  // namespace game
