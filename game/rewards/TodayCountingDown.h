#pragma once
// The day clock: the seconds left to the game's day boundary, 00:00:01 UTC,
// published each second as "TodayLeftCountingDown", and the new day started
// through the player data hub once the boundary has passed. Each tick and each
// return from the background re-measure against the UTC clock, so a pause in
// the background delays nothing. Main thread only.

#include <cstdint>

#include "engine/run/Scheduler.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class TodayCountingDown : public MonoSingleton<TodayCountingDown> {
    ENGINE_COMPONENT(TodayCountingDown)
public:
    // Measures without starting a new day, then (re)starts the one-second tick.
    void Init();
    void BroadCastMsg() const;
    void Tick();
    // Re-measures; with rollOver, starts the new day once when the boundary
    // measured before has passed.
    void RefreshLeftSeconds(bool rollOver);

    int32_t m_TodayLeftSec = 0;

    // The boundary after a UTC moment (milliseconds): the next midnight UTC plus one second.
    static int64_t NextBoundarySeconds(int64_t utcMs);

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    int64_t m_boundary = 0;  // Unix seconds of the boundary being counted down to
    engine::TimerHandle m_tick;
};

}  // namespace game
