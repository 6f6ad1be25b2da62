#pragma once
// The one clock of the timed features: Unix seconds from the engine's wall
// clock, lifted to the game server's time once that is known, and the short
// texts of remaining times. Main thread only.
//
// serverTimestamp is written only by the game service (the server-time replies,
// its per-second advance and the time spent in background).

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

namespace game {

class TimeFormatUtil {
public:
    // The game server's Unix seconds; 0 until the first server-time reply.
    static inline int64_t serverTimestamp = 0;
    static constexpr int64_t kSecondsPerDay = 86400;
    static constexpr const char* kServerTimeFailure = "GetTimestampOrServerTime_10";

    // The device clock as Unix seconds (UTC).
    static int64_t GetUnixSeconds();
    // Seconds from now to the next local midnight: 0 to 86400.
    static int64_t GetSecondsToLocalMidnight();
    // The Unix second at which the device's local day rolls over.
    static int64_t GetNextMidnightSeconds();
    // The larger of the device clock and the server time (the device clock while
    // no server time is known). Never fails: a failure goes to the crash reporter
    // as a handled exception under kServerTimeFailure.
    static int64_t GetServerNowSeconds();
    // The UTC clock's seconds since 1970-01-01, truncated.
    static int64_t GetUtcSecondsSinceEpoch();
    // The moment in the device's time zone, with the zone's offset at that
    // moment (so summer time is applied). The value is milliseconds when the
    // flag is set, else seconds.
    static engine::CivilTime UnixToLocalTime(int64_t value, bool isMilliseconds);

    // The two instants are less than a day apart, in either order.
    static bool IsWithinOneDay(int64_t first, int64_t second);
    // a - b, held at the ends of the range instead of overflowing.
    static int64_t SubtractSeconds(int64_t a, int64_t b);
    // start <= now <= end.
    static bool IsInWindow(int64_t now, int64_t start, int64_t end);

    // "End" when no time is left; "2d0h" from a day on; "01:00:00" from an hour
    // on; "59:59" below.
    static std::string FormatCountdown(int64_t start, int64_t end);
    // The time from the server-adjusted now to end.
    static std::string FormatCountdown(int64_t end);
    static std::string FormatRemainingTime(int64_t remaining);
    // "45m" under an hour (negative values too), else whole hours "1h".
    static std::string FormatMinutesOrHours(int64_t minutes);
};

}  // namespace game
