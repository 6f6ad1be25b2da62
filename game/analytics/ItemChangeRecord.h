#pragma once
// The business record of one item change: gained (type 0) or spent (type 1).

#include <cstdint>
#include <string>

#include "game/analytics/TrackEventRecord.h"

namespace game {

class ItemChangeRecord : public TrackEventRecord {
public:
    OptText item_id;
    OptText item_count;
    int32_t type = 0;  // 1 spent, 0 gained
    int32_t num = 0;
    OptText source;

    // Action "PropsCost" for type 1, "PropsGet" for type 0; any other type leaves it unset.
    static ItemChangeRecord Create(const std::string& itemId, const std::string& itemCount, int32_t type, int32_t num,
                                   const std::string& source);

protected:
    void WriteExtraMembers(JsonWriter& w) const override;
};

}  // namespace game
