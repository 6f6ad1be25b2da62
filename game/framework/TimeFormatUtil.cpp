/*
 * Turns engine clock readings into Unix seconds, local times and short countdown texts. The
 * countdown overloads feed each other: an end time is paired with the server-adjusted now, the
 * difference is taken with saturation, and FormatRemainingTime writes the text. serverTimestamp is
 * the only state used, and it is only read here.
 */
#include "game/framework/TimeFormatUtil.h"

#include <exception>
#include <limits>
#include <optional>

#include "engine/core/Format.h"
#include "platform/CrashReporter.h"

namespace game {

namespace {

constexpr int64_t kSecondsPerHour = 3600;

// Floor division, so instants before 1970 keep their second.
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so a remainder with differing signs needs one less:
    // -1500 / 1000 gives -1, corrected to -2. b must not be zero.
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// v >= 0, at least two digits, written backwards from end; returns the new start.
char* PutPadded(char* end, int64_t v) {
    char* p = end;
    // Runs at least once, so 0 still yields a digit; 0 becomes "00" and 7 becomes "07". No
    // terminator is written.
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (end - p < 2) *--p = '0';
    return p;
}

}  // namespace

int64_t TimeFormatUtil::GetUnixSeconds() {
    // Truncated toward zero, as a time span's total seconds would be.
    return engine::Clock::UtcNowMilliseconds() / 1000;
}

int64_t TimeFormatUtil::GetSecondsToLocalMidnight() {
    const engine::CivilTime local = engine::Clock::LocalNow();
    // Widening the hour first keeps the whole sum in 64 bits. At 23:59:59.500 there are 500 ms
    // left, which truncates to 0; at 00:00:00.000 the result is 86400.
    const int64_t msSinceMidnight =
        ((static_cast<int64_t>(local.hour) * 60 + local.minute) * 60 + local.second) * 1000 + local.millisecond;
    return (kSecondsPerDay * 1000 - msSinceMidnight) / 1000;
}

int64_t TimeFormatUtil::GetNextMidnightSeconds() { return GetUnixSeconds() + GetSecondsToLocalMidnight(); }

int64_t TimeFormatUtil::GetServerNowSeconds() {
    // Declared outside the try so that the fallback after the handlers can still see it.
    std::optional<int64_t> local;
    try {
        local = GetUnixSeconds();
        if (*local > serverTimestamp) return *local;
        // Reached with no server time only when the device clock reads 0 or less; that reading is
        // returned unchanged.
        if (serverTimestamp == 0) return *local;
        return serverTimestamp;
    } catch (const std::exception& e) {
        platform::CrashReporter::ReportHandledException(kServerTimeFailure,
                                                        std::string(kServerTimeFailure) + " : " + e.what());
    } catch (...) {
        platform::CrashReporter::ReportHandledException(kServerTimeFailure,
                                                        std::string(kServerTimeFailure) + " : unknown failure");
    }
    // Without the device clock the server time is the best there is.
    return local.value_or(serverTimestamp);
}

int64_t TimeFormatUtil::GetUtcSecondsSinceEpoch() { return engine::Clock::UtcNowMilliseconds() / 1000; }

engine::CivilTime TimeFormatUtil::UnixToLocalTime(int64_t value, bool isMilliseconds) {
    const int64_t seconds = isMilliseconds ? FloorDiv(value, 1000) : value;
    // Floored seconds keep this between 0 and 999: -1500 ms becomes second -2 plus 500 ms.
    const int ms = isMilliseconds ? static_cast<int>(value - seconds * 1000) : 0;
    // The offset that holds at the converted instant, not the one of 1970.
    return engine::Clock::ToCivil(seconds, engine::Clock::Get().LocalOffsetSeconds(seconds), ms);
}

bool TimeFormatUtil::IsWithinOneDay(int64_t first, int64_t second) {
    const int64_t span = SubtractSeconds(second, first);
    // Both bounds are exclusive, so a gap of exactly 86400 seconds is false.
    return span > -kSecondsPerDay && span < kSecondsPerDay;
}

int64_t TimeFormatUtil::SubtractSeconds(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    // Overflow needs operands of opposite sign, so the sign of b tells the direction: subtracting
    // a negative runs past the maximum, subtracting a positive past the minimum.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool TimeFormatUtil::IsInWindow(int64_t now, int64_t start, int64_t end) { return start <= now && now <= end; }

std::string TimeFormatUtil::FormatCountdown(int64_t start, int64_t end) {
    return FormatRemainingTime(SubtractSeconds(end, start));
}

std::string TimeFormatUtil::FormatCountdown(int64_t end) { return FormatCountdown(GetServerNowSeconds(), end); }

std::string TimeFormatUtil::FormatRemainingTime(int64_t d) {
    if (d <= 0) return "End";
    // Minutes and seconds are dropped here: 90061 gives 1 day and 25 % 24 = 1 hour, "1d1h".
    if (d >= kSecondsPerDay) return engine::Format("{0}d{1}h", d / kSecondsPerDay, (d / kSecondsPerHour) % 24);
    // Built backwards in a small buffer: these texts are redrawn every second.
    char buf[32];
    char* const end = buf + sizeof buf;
    // Fields go in from the right, seconds first: 3661 writes 01, then 01, then the hour 01, for
    // "01:01:01". Under a day this takes at most 8 characters.
    char* p = PutPadded(end, d % 60);
    *--p = ':';
    p = PutPadded(p, (d % kSecondsPerHour) / 60);
    if (d >= kSecondsPerHour) {
        *--p = ':';
        p = PutPadded(p, d / kSecondsPerHour);
    }
    return std::string(p, end);
}

std::string TimeFormatUtil::FormatMinutesOrHours(int64_t minutes) {
    if (minutes < 60) return engine::Format("{0}m", minutes);
    return engine::Format("{0}h", minutes / 60);
}

}  // namespace game
