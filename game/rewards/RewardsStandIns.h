#pragma once
// The analytics calls of the item store, until the analytics subsystem exists:
// each logs once and keeps what it was given, for tests.

#include <cstdint>
#include <string>
#include <vector>

#include "game/analytics/ItemChangeRecord.h"

namespace game::standin {

// GameStatsReporter.ReportPropChange.
void ReportPropChange(bool isSpend, const std::string& itemId, const ItemChangeRecord& record, bool sendBusiness);
// A design event of the outside analytics service, with a value.
void AnalyticsDesignEventValue(const std::string& eventName, int64_t value);
// A resource event: flow "source" or "sink", currency "Gold" or "Item".
void AnalyticsResourceEvent(const std::string& flow, const std::string& currency, int64_t amount,
                            const std::string& itemType, const std::string& itemId);

// Every call above, oldest first, as text (tests):
// "prop cost|get <id> <action> <count> <source>", "design <name> <value>",
// "resource <flow> <currency> <amount> <itemType> <itemId>".
const std::vector<std::string>& RewardReports();
void ResetRewardStandInsForTests();

}  // namespace game::standin

namespace game::standin {

// Panels of later issues that the counters' add buttons open: logged once, nothing opens.
void ShowBuyEnergyUIPanel(int32_t fromType);
void ShowShopUIPanel(const std::string& fromPanel);
// The panels asked for, oldest first, as "BuyEnergyUIPanel <from>" / "ShopUIPanel <from>" (tests).
const std::vector<std::string>& OpenedPanels();

}  // namespace game::standin
