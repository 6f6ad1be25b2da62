/*
 * Counts down to a daily moment by measuring the wall clock instead of trusting the timer. A tick
 * and a resume both go through RefreshLeftSeconds, which works out the remaining seconds from the
 * stored boundary, and then broadcast the result. Init has to run first, as it sets that boundary
 * and starts the timer.
 */
#include "game/rewards/TodayCountingDown.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"

namespace game {

namespace {
constexpr int64_t kDay = 86400;
}  // namespace

// Both divisions round down, also before 1970, where plain division would round towards zero.
// 90,000,500 ms is second 90,000 of day 1 and gives 172,801.
int64_t TodayCountingDown::NextBoundarySeconds(int64_t utcMs) {
    const int64_t seconds = utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000;
    const int64_t day = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
    return (day + 1) * kDay + 1;
}

void TodayCountingDown::Init() {
    m_boundary = 0;
    RefreshLeftSeconds(false);
    engine::Engine::Get().scheduler().Cancel(m_tick);
    m_tick = InvokeRepeating([this] { Tick(); }, 1.0f, 1.0f);
    Tick();
}

void TodayCountingDown::BroadCastMsg() const {
    GameEventBus::Instance().Send(DataEventNames::TodayLeftCountingDown, m_TodayLeftSec);
}

void TodayCountingDown::Tick() {
    --m_TodayLeftSec;
    RefreshLeftSeconds(true);
    BroadCastMsg();
}

void TodayCountingDown::RefreshLeftSeconds(bool rollOver) {
    const int64_t nowMs = engine::Clock::UtcNowMilliseconds();
    // However many boundaries a pause spans, the day starts over once.
    const bool newDay = rollOver && m_boundary > 0 && nowMs >= m_boundary * 1000;
    // A clock set back before the day being counted counts to its own boundary, with no new day.
    const bool setBack = m_boundary > 0 && nowMs < (m_boundary - kDay) * 1000;
    if (newDay || setBack || m_boundary == 0 || !rollOver) m_boundary = NextBoundarySeconds(nowMs);
    m_TodayLeftSec = static_cast<int32_t>((m_boundary * 1000 - nowMs) / 1000);
    // Comes last, so code run by the new day already reads the new count.
    if (newDay) PlayerDataHub::RefreshForNewDay();
}

void TodayCountingDown::OnApplicationPause(bool paused) {
    if (paused || !m_tick) return;
    RefreshLeftSeconds(true);
    BroadCastMsg();
}

void TodayCountingDown::OnDestroy() { engine::Engine::Get().scheduler().Cancel(m_tick); }

}  // namespace game
