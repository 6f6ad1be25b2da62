/*
 * Copies a bought shop row into a tracking record and adds the purchase's own members when that
 * record is written as JSON.
 */
#include "game/shop/PurchaseReportData.h"

#include "game/framework/StageEventNames.h"

namespace game {

// The channel is taken from the argument, not from row.channel, so a caller can report a different
// one.
PurchaseReportData PurchaseReportData::FromShopItemRow(const ShopItemRow& row, const std::string& channel) {
    PurchaseReportData d;
    d.action = StageEventNames::Mart;
    d.channel = channel;
    d.propName = row.ShopName;
    d.reward_data = row.Reward;
    d.iap_id = std::to_string(row.Id);
    d.price = row.Price;
    return d;
}

void PurchaseReportData::WriteExtraMembers(JsonWriter& w) const {
    WriteText(w, "iap_id", iap_id);
    WriteText(w, "price", price);
    WriteText(w, "reward_data", reward_data);
    WriteText(w, "channel", channel);
    WriteText(w, "propName", propName);
    WriteText(w, "prop_data", prop_data);
}

}  // namespace game
