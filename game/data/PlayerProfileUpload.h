#pragma once
// The business record sent when the game starts: the player's progress,
// coins, boosters and advertisement counts.

#include <cstdint>

#include "game/analytics/TrackEventRecord.h"

namespace game {

class PlayerProfileUpload : public TrackEventRecord {
public:
    int32_t stage_progress = 0;
    OptText nick_name;
    int32_t all_star = 0;  // never filled
    int64_t coin = 0;
    OptText prop_data;  // JSON of the booster counts
    int32_t video_count = 0;
    int32_t inter_count = 0;

    static PlayerProfileUpload Create();

protected:
    void WriteExtraMembers(JsonWriter& w) const override;
};

}  // namespace game
