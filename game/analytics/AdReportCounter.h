#pragma once
// The clock of the ad reports: UTC seconds since 1970 and the one-day test.

#include <cstdint>

namespace game {

class AdReportCounter {
public:
    static int64_t GetUtcSeconds();
    // b - a make zero whole days (less than 86400 seconds apart).
    static bool IsWithinOneDay(int64_t a, int64_t b);
    static bool IsOneDayOrMore(int64_t a, int64_t b) { return !IsWithinOneDay(a, b); }
};

}  // namespace game
