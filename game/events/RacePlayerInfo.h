#pragma once
// The local player's profile handed to the pearl-rush request builders.

#include <cstdint>
#include <string>

namespace game {

struct RacePlayerInfo {
    std::string userId;
    std::string photoFrameId = "1";
    std::string nickName;
    std::string headId;
    int32_t passVip = 0;
    int32_t score = 0;
    int64_t seq = 0;
    int64_t groupId = 0;
    std::string level;
    int32_t progress = 0;
};

}  // namespace game
