#pragma once
// The business record of one completed purchase.

#include "game/analytics/TrackEventRecord.h"
#include "game/data/ShopItemRow.h"

namespace game {

class PurchaseReportData : public TrackEventRecord {
public:
    OptText iap_id;
    OptText price;
    OptText reward_data;
    OptText channel;
    OptText propName;
    OptText prop_data;  // not set for purchases

    // Action "Mart"; iap_id the row's Id as decimal text.
    static PurchaseReportData FromShopItemRow(const ShopItemRow& row, const std::string& channel);

protected:
    void WriteExtraMembers(JsonWriter& w) const override;
};

}  // namespace game
