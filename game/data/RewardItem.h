#pragma once
// The unit of every reward, price and grant: an item id, an amount and where it
// came from. Some ids mean more than an item: 99999 energy, 30001 minutes of
// unlimited energy (30001..30006 are timed items, amounts in minutes), 88888
// coins, 77777 the ads-removed flag.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Sprite;
}

namespace game {

struct RewardItem {
    static constexpr const char* kUnknownSource = "Unknown";

    int32_t ItemID = 0;
    int32_t ItemValue = 0;  // minutes for the timed items
    std::string Source = kUnknownSource;

    RewardItem() = default;
    RewardItem(int32_t itemId, int32_t itemValue, std::string source = kUnknownSource)
        : ItemID(itemId), ItemValue(itemValue), Source(std::move(source)) {}

    bool IsItemInRange30001To30006() const { return ItemID >= 30001 && ItemID <= 30006; }
    bool IsItem88888() const { return ItemID == 88888; }
    // "Sprites/ResAtlas/ItemIconBig/" + the id, from the built-in resources (the task award view).
    std::shared_ptr<engine::Sprite> LoadBigIconSprite() const;

    bool operator==(const RewardItem&) const = default;

    template <class V> void Fields(V& v) {
        v("ItemID", ItemID);
        v("ItemValue", ItemValue);
        v("Source", Source);
    }
};

}  // namespace game
