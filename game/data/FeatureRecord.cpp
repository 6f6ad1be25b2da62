/*
 * Implements the stateless date, season and level-range tests of the feature records, and the
 * countdown that ticks once a second. A countdown goes from Start through OnSecond until the count
 * reaches zero or Stop cancels its timer. Start cancels the earlier run first, so one object does
 * not drive two timers.
 */
#include "game/data/FeatureRecord.h"

#include <utility>

#include "engine/core/Format.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

bool IsSameLocalDate(int64_t a, int64_t b) {
    const engine::CivilTime x = TimeFormatUtil::UnixToLocalTime(a, false);
    const engine::CivilTime y = TimeFormatUtil::UnixToLocalTime(b, false);
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

SeasonWindow SeasonWindow::At(int64_t start, int64_t end, int64_t now) {
    // Both ends belong to the season: for the window 100 to 200, 90 gives WaitToStart with 10
    // seconds, 200 gives Going with 0 and 201 gives Ended.
    if (now < start) return {Phase::WaitToStart, ClampToInt32(start - now)};
    if (end < now) return {Phase::Ended, 0};
    return {Phase::Going, ClampToInt32(end - now)};
}

bool IsLevelInOpenRange(const std::string& openLevel, int32_t level) {
    if (openLevel.empty()) return true;
    const std::vector<std::string> parts = engine::Split(openLevel, '-');
    const int32_t low = FormatUtils::ParseIntOr(parts.empty() ? std::string() : parts[0], 0);
    if (level < low) return false;
    return parts.size() < 2 || level <= FormatUtils::ParseIntOr(parts[1], 0);
}

void FeatureCountdown::Start(int seconds, Tick onTick, End onEnd) {
    Stop();
    if (seconds <= 0) return;
    m_seconds = seconds;
    m_onTick = std::move(onTick);
    m_onEnd = std::move(onEnd);
    m_running = true;
    m_timer = IEnumeratorHelper::Instance().RepeatCallback(
        1.0f, [this] { OnSecond(); }, 0, 1.0f);
}

void FeatureCountdown::Stop() {
    if (m_running && IEnumeratorHelper::bCheckExist()) IEnumeratorHelper::Instance().Stop(m_timer);
    m_running = false;
    m_timer = {};
}

void FeatureCountdown::OnSecond() {
    --m_seconds;
    if (m_onTick) m_onTick(m_seconds);
    // The tick action may have called Stop; m_running is then false and the end action must not
    // run.
    if (m_seconds > 0 || !m_running) return;
    Stop();
    // The end action may start the countdown again.
    End end = std::move(m_onEnd);
    if (end) end();
}

}  // namespace game
