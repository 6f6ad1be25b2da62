/*
 * Reads the time through a replaceable WallClock and converts between Unix seconds and civil
 * dates. UtcNow and LocalNow take the current clock's milliseconds, round them down to seconds and
 * pass them to ToCivil, which adds the zone offset before it splits days from time of day.
 * Divisions round toward the past, so moments before 1970 land on the right day.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {
class SystemWallClock : public WallClock {
public:
    int64_t UtcNowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    int LocalOffsetSeconds(int64_t utcSeconds) const override {
        std::time_t t = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        localtime_r(&t, &local);
        // tm_gmtoff is the offset in force at that moment, so it includes daylight saving time.
        return static_cast<int>(local.tm_gmtoff);
    }
};

std::mutex g_mu;
std::shared_ptr<WallClock>& Current() {
    static std::shared_ptr<WallClock> c = std::make_shared<SystemWallClock>();
    return c;
}
}  // namespace

void Clock::Set(std::shared_ptr<WallClock> clock) {
    std::lock_guard lk(g_mu);
    Current() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

const WallClock& Clock::Get() {
    std::lock_guard lk(g_mu);
    return *Current();
}

int64_t Clock::UtcNowSeconds() {
    int64_t ms = UtcNowMilliseconds();
    // Plain division would round negative values toward zero. Here -1 ms gives -((1 + 999) / 1000)
    // = -1, and -1000 ms gives -1 as well.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t Clock::DaysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Years are counted from March, so the leap day comes last and one formula fits the month
    // lengths. 1 January 1970 becomes day 306 of year 1969, and the constant in the return brings
    // it to 0.
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilTime Clock::ToCivil(int64_t unixSeconds, int offsetSeconds, int milliseconds) {
    int64_t t = unixSeconds + offsetSeconds;
    int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    int64_t secs = t - days * 86400;
    CivilTime c;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>((secs / 60) % 60);
    c.second = static_cast<int>(secs % 60);
    c.millisecond = milliseconds;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int y = static_cast<int>(yoe) + static_cast<int>(era * 400);
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = y + (c.month <= 2);
    // days % 7 can be as low as -6, so adding 11 keeps the sum positive: day 0 gives 4, and day -1
    // gives 10 % 7 = 3, a Wednesday.
    c.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    c.dayOfYear = static_cast<int>(days - DaysFromCivil(c.year, 1, 1)) + 1;
    return c;
}

int64_t Clock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

CivilTime Clock::UtcNow() {
    int64_t ms = UtcNowMilliseconds();
    // Lifts a negative remainder into 0..999: -1 ms gives 999.
    return ToCivil(UtcNowSeconds(), 0, static_cast<int>(((ms % 1000) + 1000) % 1000));
}

CivilTime Clock::LocalNow() {
    int64_t s = UtcNowSeconds();
    int64_t ms = UtcNowMilliseconds();
    return ToCivil(s, Get().LocalOffsetSeconds(s), static_cast<int>(((ms % 1000) + 1000) % 1000));
}

}  // namespace engine
