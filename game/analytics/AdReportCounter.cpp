/*
 * Forwards both clock questions to TimeFormatUtil, so the ad reports keep no day arithmetic of
 * their own.
 */
#include "game/analytics/AdReportCounter.h"

#include "game/framework/TimeFormatUtil.h"

namespace game {

int64_t AdReportCounter::GetUtcSeconds() { return TimeFormatUtil::GetUtcSecondsSinceEpoch(); }

bool AdReportCounter::IsWithinOneDay(int64_t a, int64_t b) { return TimeFormatUtil::IsWithinOneDay(a, b); }

}  // namespace game
