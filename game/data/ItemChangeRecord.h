#pragma once
// The event-tracking records of item changes: the base record of the event
// tracking client (its action and the ads-removed mark) and the one the item
// store makes for every change it reports.

#include <cstdint>
#include <string>

namespace game {

struct TrackEventRecord {
    std::string action;
    bool remove_ads = false;
};

struct ItemChangeRecord : TrackEventRecord {
    std::string item_id;
    std::string item_count;
    int32_t type = 0;  // 0 a gain, 1 a spend
    int32_t num = 0;
    std::string source;

    // action "PropsGet" for type 0, "PropsCost" for type 1; other types leave it empty.
    static ItemChangeRecord Create(std::string itemId, std::string count, int32_t type, int32_t num,
                                   std::string source) {
        ItemChangeRecord r;
        if (type == 0) r.action = "PropsGet";
        else if (type == 1) r.action = "PropsCost";
        r.item_id = std::move(itemId);
        r.item_count = std::move(count);
        r.type = type;
        r.num = num;
        r.source = std::move(source);
        return r;
    }
};

}  // namespace game
