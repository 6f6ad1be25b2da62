#pragma once
// The business-report record of a level attempt: entered, won, lost or
// revived. Its member names are the JSON keys the server reads. The factories
// read the level in play and the coins at the moment they run, through
// `s_current`, which the top of game/ sets (the level manager's board and the
// inventory); without it every read value is 0.

#include <cstdint>
#include <functional>

#include "game/analytics/TrackEventRecord.h"

namespace game {

class StageResultEvent : public TrackEventRecord {
public:
    // What the factories read when they run.
    struct Snapshot {
        float duration = 0;  // seconds played in this attempt
        int32_t score = 0;
        int64_t coin = 0;  // item 88888, 0 without a record
    };
    static inline std::function<Snapshot()> s_current;

    int32_t stage_id = 0;
    OptText stage_diff;  // never filled: null
    OptText stage_ver;
    OptText stage_kind;
    int32_t duration = 0;
    int32_t stage_star = 0;
    int64_t coin = 0;
    int32_t score = 0;
    int32_t use_ball = 0;

    static StageResultEvent CreateEnter(int32_t stageId);
    static StageResultEvent CreateSuccess(int32_t stageId, int32_t stars, int32_t useBall);
    static StageResultEvent CreateFailed(int32_t stageId);
    static StageResultEvent CreateRevive(int32_t stageId);

    // Whole seconds, toward zero; a negative, huge or non-finite duration gives 0 or the int range.
    static int32_t DurationSeconds(float seconds);

protected:
    void WriteExtraMembers(JsonWriter& w) const override;
};

}  // namespace game
