/*
 * Builds the report records of a level attempt, one factory per outcome, and writes their extra
 * JSON members. Each factory sets the action and stage through Make, then copies what its outcome
 * needs from a snapshot of the running game; the common app and device values are left for
 * FillCommonInfo.
 */
#include "game/analytics/StageResultEvent.h"

#include <cmath>
#include <limits>

#include "game/framework/JsonWriter.h"
#include "game/framework/StageEventNames.h"

namespace game {

namespace {

StageResultEvent::Snapshot Now() {
    // Calling an empty std::function would throw, hence the zero snapshot.
    return StageResultEvent::s_current ? StageResultEvent::s_current() : StageResultEvent::Snapshot{};
}

StageResultEvent Make(const char* action, int32_t stageId) {
    StageResultEvent e;
    e.action = action;
    e.stage_id = stageId;
    return e;
}

}  // namespace

int32_t StageResultEvent::DurationSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    // As a float the int maximum rounds up to 2147483648, so >= also stops that value, whose cast
    // would be undefined. 59.9 gives 59, and infinity already gave 0 above.
    if (seconds >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

StageResultEvent StageResultEvent::CreateEnter(int32_t stageId) {
    StageResultEvent e = Make(StageEventNames::EnterStage, stageId);
    e.coin = Now().coin;
    return e;
}

StageResultEvent StageResultEvent::CreateSuccess(int32_t stageId, int32_t stars, int32_t useBall) {
    StageResultEvent e = Make(StageEventNames::SuccessStage, stageId);
    // Read once, so duration, coins and score belong to the same moment.
    const Snapshot now = Now();
    e.stage_star = stars;
    e.duration = DurationSeconds(now.duration);
    e.coin = now.coin;
    e.score = now.score;
    e.use_ball = useBall;
    return e;
}

// Score, stars and balls keep their 0 and are still written.
StageResultEvent StageResultEvent::CreateFailed(int32_t stageId) {
    StageResultEvent e = Make(StageEventNames::FailedStage, stageId);
    const Snapshot now = Now();
    e.duration = DurationSeconds(now.duration);
    e.coin = now.coin;
    return e;
}

StageResultEvent StageResultEvent::CreateRevive(int32_t stageId) {
    StageResultEvent e = Make(StageEventNames::ReviveStage, stageId);
    const Snapshot now = Now();
    e.duration = DurationSeconds(now.duration);
    e.coin = now.coin;
    return e;
}

// Every outcome writes the same keys; a text nobody set becomes null instead of being left out.
void StageResultEvent::WriteExtraMembers(JsonWriter& w) const {
    WriteInt(w, "stage_id", stage_id);
    WriteText(w, "stage_diff", stage_diff);
    WriteText(w, "stage_ver", stage_ver);
    WriteText(w, "stage_kind", stage_kind);
    WriteInt(w, "duration", duration);
    WriteInt(w, "stage_star", stage_star);
    WriteInt(w, "coin", coin);
    WriteInt(w, "score", score);
    WriteInt(w, "use_ball", use_ball);
}

}  // namespace game
