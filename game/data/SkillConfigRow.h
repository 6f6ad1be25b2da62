#pragma once
// One booster or skill of the table "SkillConfig": what it costs, how many come
// with one purchase and from which level it unlocks.

#include <cstdint>
#include <string>

namespace game {

struct SkillConfigRow {
    int32_t ItemId = 0;
    int32_t Type = 0;  // 1 and 2 unlock by level; 2 is also selected on unlock
    int32_t UnlockLevel = 0;
    int32_t Num = 0;   // pieces per purchase
    int32_t Coin = 0;  // price in coins
    std::string Name;  // localization keys
    std::string Desc;

    // The row answered for an item the table does not know.
    static SkillConfigRow DefaultFor(int32_t itemId) {
        SkillConfigRow row;
        row.ItemId = itemId;
        row.Num = 3;
        row.Coin = 100;
        row.Name = "Buy Item";
        return row;
    }

    template <class V> void Fields(V& v) {
        v("ItemId", ItemId);
        v("Type", Type);
        v("UnlockLevel", UnlockLevel);
        v("Num", Num);
        v("Coin", Coin);
        v("Name", Name);
        v("Desc", Desc);
    }
};

}  // namespace game
