#pragma once
// The event-tracking timestamps: UTC, "yyyy-MM-ddTHH:mm:ss.fffZ"
// (2024-03-05T07:08:09.010Z), independent of the locale.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class VarnosilTrackClock {
public:
    static constexpr const char* date_time_format_string = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

    static std::string Format(int64_t utcMilliseconds);
    static std::string NowTimestamp();
    // Milliseconds since 1970 of a timestamp in exactly that form; nothing otherwise.
    static std::optional<int64_t> Parse(const std::string& text);
};

}  // namespace game
