/*
 * Converts between UTC milliseconds and the fixed 24-character timestamp text. Parse checks the
 * shape before the ranges, and what it reads it turns back into the milliseconds that Format
 * takes.
 */
#include "game/analytics/VarnosilTrackClock.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace game {

std::string VarnosilTrackClock::Format(int64_t ms) {
    int64_t seconds = ms / 1000;
    int64_t rest = ms % 1000;
    // Division truncates toward zero, so times before 1970 leave a negative rest. For -1 ms,
    // seconds 0 and rest -1 become -1 and 999, which is 23:59:59.999 of the day before.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    const engine::CivilTime t = engine::Clock::ToCivil(seconds, 0, static_cast<int>(rest));
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return buf;
}

std::string VarnosilTrackClock::NowTimestamp() { return Format(engine::Clock::UtcNowMilliseconds()); }

std::optional<int64_t> VarnosilTrackClock::Parse(const std::string& s) {
    // 0123456789012345678901234
    // 2024-03-05T07:08:09.010Z
    if (s.size() != 24) return std::nullopt;
    // Accepts digits only, so signs and spaces fail and the numbers cannot be negative. The exact
    // length check above keeps the positions used within the text.
    auto num = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se, f;
    if (!num(0, 4, y) || s[4] != '-' || !num(5, 2, mo) || s[7] != '-' || !num(8, 2, d) || s[10] != 'T' ||
        !num(11, 2, h) || s[13] != ':' || !num(14, 2, mi) || s[16] != ':' || !num(17, 2, se) || s[19] != '.' ||
        !num(20, 3, f) || s[23] != 'Z')
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return engine::Clock::FromCivil(y, mo, d, h, mi, se) * 1000 + f;
}

}  // namespace game
