#include "game/data/FeatureRecord.h"

#include <utility>

#include "game/framework/IEnumeratorHelper.h"

namespace game {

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
    if (m_seconds > 0 || !m_running) return;
    Stop();
    // The end action may start the countdown again.
    End end = std::move(m_onEnd);
    if (end) end();
}

}  // namespace game
