#pragma once
// The wall clock (UTC now and the local zone), replaceable in tests,
// and civil-date arithmetic on Unix seconds.

#include <cstdint>
#include <memory>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowMilliseconds() const = 0;
    // Offset of local time from UTC at that moment, in seconds (east positive).
    virtual int LocalOffsetSeconds(int64_t utcSeconds) const = 0;
};

// A clock that stands still until a test moves it.
class FakeWallClock : public WallClock {
public:
    explicit FakeWallClock(int64_t utcMs = 1767225600000, int offsetSeconds = 0)  // 2026-01-01T00:00:00Z
        : m_ms(utcMs), m_offset(offsetSeconds) {}
    int64_t UtcNowMilliseconds() const override { return m_ms; }
    int LocalOffsetSeconds(int64_t) const override { return m_offset; }
    void SetMilliseconds(int64_t ms) { m_ms = ms; }
    void SetSeconds(int64_t s) { m_ms = s * 1000; }
    void Advance(double seconds) { m_ms += static_cast<int64_t>(seconds * 1000.0); }
    void SetOffset(int seconds) { m_offset = seconds; }

private:
    int64_t m_ms;
    int m_offset;
};

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366
};

class Clock {
public:
    static void Set(std::shared_ptr<WallClock> clock);  // nullptr restores the system clock
    static const WallClock& Get();

    static int64_t UtcNowMilliseconds() { return Get().UtcNowMilliseconds(); }
    static int64_t UtcNowSeconds();
    static int LocalOffsetSeconds() { return Get().LocalOffsetSeconds(UtcNowSeconds()); }

    static CivilTime ToCivil(int64_t unixSeconds, int offsetSeconds = 0, int milliseconds = 0);
    static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static CivilTime UtcNow();
    static CivilTime LocalNow();
    static int64_t DaysFromCivil(int y, int m, int d);
};

}  // namespace engine
