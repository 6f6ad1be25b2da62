/*
 * Fills the record of an item change and writes its own fields into the JSON through the helpers
 * inherited from TrackEventRecord.
 */
#include "game/analytics/ItemChangeRecord.h"

#include "game/framework/JsonWriter.h"
#include "game/framework/StageEventNames.h"

namespace game {

ItemChangeRecord ItemChangeRecord::Create(const std::string& itemId, const std::string& itemCount, int32_t type,
                                          int32_t num, const std::string& source) {
    ItemChangeRecord r;
    // Only the action depends on the type; a type of 2 still gets every other field and is written
    // as 2.
    if (type == 1) r.action = StageEventNames::PropsCost;
    else if (type == 0) r.action = StageEventNames::PropsGet;
    r.item_id = itemId;
    r.item_count = itemCount;
    r.type = type;
    r.num = num;
    r.source = source;
    return r;
}

void ItemChangeRecord::WriteExtraMembers(JsonWriter& w) const {
    WriteText(w, "item_id", item_id);
    WriteText(w, "item_count", item_count);
    WriteInt(w, "type", type);
    WriteInt(w, "num", num);
    WriteText(w, "source", source);
}

}  // namespace game
