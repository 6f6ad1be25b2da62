#pragma once
// The player's own leaderboard entry as it is uploaded ("/u3d/vrk/upload").

#include <cstdint>
#include <string>

namespace game {

struct RankUploadInfo {
    std::string mid;       // the device's unique identifier
    std::string nikeName;  // spelled so on purpose: the server's member name
    int32_t headId = 0;
    int32_t starAmount = 0;  // total stars over the passed levels
    int32_t maxLevel = 0;    // highest passed level, 0 when none
    std::string countryCode;
    int32_t badge = 0;  // golden-league badges

    // An entry of this device: mid and country code from the device information.
    static RankUploadInfo ForThisDevice(std::string nikeName, int32_t headId, int32_t starAmount, int32_t maxLevel,
                                        int32_t badge);

    template <class V> void Fields(V& v) {
        v("mid", mid);
        v("nikeName", nikeName);
        v("headId", headId);
        v("starAmount", starAmount);
        v("maxLevel", maxLevel);
        v("countryCode", countryCode);
        v("badge", badge);
    }
};

}  // namespace game
