/*
 * Answers for a stored race whether its deadline has come, the exact second included, and how many
 * participants a stage holds.
 */
#include "game/events/venomrace/VenomRaceData.h"

#include "game/framework/TimeFormatUtil.h"

namespace game {

bool PlayerVenomRaceData::IsRaceTimeUp() const { return TimeFormatUtil::GetServerNowSeconds() >= endTime; }

int32_t PlayerVenomRaceData::PersonCountAt(int32_t stage) const {
    if (stage < 0 || static_cast<size_t>(stage) >= perTurnWinPersonCount.size()) return 0;
    return perTurnWinPersonCount[static_cast<size_t>(stage)];
}

}  // namespace game
