#include "game/rewards/RewardsStandIns.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
std::vector<std::string>& Reports() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
void Keep(const std::string& line) {
    Reports().push_back(line);
    engine::Log::Info("[analytics] " + line);
}
}  // namespace

void ReportPropChange(bool isSpend, const std::string& itemId, const ItemChangeRecord& record, bool sendBusiness) {
    NoteOnce("item changes are only logged (no stats reporter yet)");
    Keep(engine::Format("prop {0} {1} {2} {3} {4}", isSpend ? "cost" : "get", itemId, record.action.value_or(""),
                        record.item_count.value_or(""), record.source.value_or("")));
}

void AnalyticsDesignEventValue(const std::string& eventName, int64_t value) {
    NoteOnce("design events with values are only logged (no analytics service yet)");
    Keep(engine::Format("design {0} {1}", eventName, value));
}

void AnalyticsResourceEvent(const std::string& flow, const std::string& currency, int64_t amount,
                            const std::string& itemType, const std::string& itemId) {
    NoteOnce("resource events are only logged (no analytics service yet)");
    Keep(engine::Format("resource {0} {1} {2} {3} {4}", flow, currency, amount, itemType, itemId));
}

const std::vector<std::string>& RewardReports() { return Reports(); }

namespace {
std::vector<std::string>& Opened() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
}  // namespace

void ShowBuyEnergyUIPanel(int32_t fromType) {
    NoteOnce("BuyEnergyUIPanel is not built yet: the energy add button opens nothing");
    Opened().push_back(engine::Format("BuyEnergyUIPanel {0}", fromType));
}

void ShowShopUIPanel(const std::string& fromPanel) {
    NoteOnce("ShopUIPanel is not built yet: the coin add button opens nothing");
    Opened().push_back("ShopUIPanel " + fromPanel);
}

const std::vector<std::string>& OpenedPanels() { return Opened(); }

void ResetRewardStandInsForTests() {
    Reports().clear();
    Opened().clear();
}

}  // namespace game::standin
