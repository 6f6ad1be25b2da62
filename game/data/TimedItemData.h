#pragma once
// An item the player holds with an optional expiry (kept by the item manager).

#include <cstdint>

namespace game {

struct TimedItemData {
    int32_t ItemId = 0;
    int32_t Num = 0;
    int64_t ExpireTime = 0;
    int32_t ExpireCD = 0;  // seconds of the running expiry countdown

    TimedItemData() = default;
    explicit TimedItemData(int32_t itemId) : ItemId(itemId) {}

    bool HasExpireCountdown() const { return ExpireCD > 0; }
    // "ItemChange" on the game event bus with a copy of this record as its one argument.
    void DispatchItemChange() const;

    template <class V> void Fields(V& v) {
        v("ItemId", ItemId);
        v("Num", Num);
        v("ExpireTime", ExpireTime);
        v("ExpireCD", ExpireCD);
    }
};

}  // namespace game
