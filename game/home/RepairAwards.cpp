/*
 * Decides what a compensation reply may pay and remembers what was paid. AwardText pulls the text
 * out of the reply, WasCredited compares it with the saved list, Creditable filters its pairs, and
 * MarkCredited extends the list. The caller must keep that order, since Creditable does not
 * consult the list itself.
 */
#include "game/home/RepairAwards.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ConfigValueParser.h"
#include "game/framework/JsonNode.h"
#include "game/framework/LocalSaveStore.h"

namespace game {

namespace {
// A saved value that is not an array counts as an empty list, and entries that are not texts are
// left out. MarkCredited writes back what this returns, so whatever is skipped here is gone after
// the next mark.
std::vector<std::string> Credited() {
    const std::string text = LocalSaveStore::Instance().Get(RepairAwards::kCreditedKey, std::string());
    std::vector<std::string> out;
    if (text.empty()) return out;
    const JsonNode list = JsonNode::Parse(text);
    if (!list.is_array()) {
        engine::Log::Warning("RepairAwards: the credited list is unreadable; it starts again");
        return out;
    }
    for (const JsonNode& item : list.items())
        if (item.is_string()) out.push_back(item.AsString());
    return out;
}

// Blanks and the order of the pairs do not make a new award.
std::string Normalised(const std::string& awards) {
    std::vector<RewardItem> items = ConfigValueParser::ParseRewardList(awards);
    // Sorted by id, then by count, so two pairs with the same id also get a fixed order.
    std::sort(items.begin(), items.end(), [](const RewardItem& a, const RewardItem& b) {
        return std::tie(a.ItemID, a.ItemValue) < std::tie(b.ItemID, b.ItemValue);
    });
    return ConfigValueParser::FormatRewardList(items);
}
}  // namespace

// The ranges include both ends: 10004 passes, 10005 does not. An id missing here is dropped by
// Creditable even if the server sends it.
bool RepairAwards::IsKnownItem(int32_t id) {
    return id == 88888 || id == 99999 || id == 77777 || (id >= 10001 && id <= 10004) || (id >= 20001 && id <= 20005) ||
           (id >= 30001 && id <= 30006);
}

std::optional<std::string> RepairAwards::AwardText(const JsonNode* data) {
    // Each level is checked to be an object before it is searched, so a null reply or a "content"
    // of another type ends in nullopt.
    const JsonNode* content = data && data->is_object() ? data->Find("content") : nullptr;
    const JsonNode* awards = content && content->is_object() ? content->Find("awards") : nullptr;
    if (!awards || !awards->is_string()) {
        engine::Log::Warning("RepairAwards: the reply has no \"content\" with an \"awards\" text; nothing is credited");
        return std::nullopt;
    }
    return awards->AsString();
}

std::vector<RewardItem> RepairAwards::Creditable(const std::string& awards, int32_t ceiling) {
    std::vector<RewardItem> out;
    for (RewardItem& item : ConfigValueParser::ParseRewardList(awards, kSource)) {
        // With a ceiling of 100, a count of 100 is kept and 101 is dropped whole, not cut down to
        // 100. The remaining pairs keep their order.
        if (!IsKnownItem(item.ItemID) || item.ItemValue < 1 || item.ItemValue > ceiling) {
            engine::Log::Warning(
                engine::Format("RepairAwards: award {0},{1} dropped (unknown item or count outside 1 to {2})",
                               item.ItemID, item.ItemValue, ceiling));
            continue;
        }
        out.push_back(std::move(item));
    }
    return out;
}

bool RepairAwards::WasCredited(const std::string& awards) {
    const std::vector<std::string> done = Credited();
    // Both sides are in normalised form. Changing that form would stop old entries from matching,
    // and their awards could be paid again.
    return std::find(done.begin(), done.end(), Normalised(awards)) != done.end();
}

void RepairAwards::MarkCredited(const std::string& awards) {
    std::vector<std::string> done = Credited();
    // Appended without a check for duplicates; OnRepairReply asks WasCredited beforehand.
    done.push_back(Normalised(awards));
    std::string text = "[";
    for (size_t i = 0; i < done.size(); ++i) {
        if (i) text += ',';
        text += '"' + done[i] + '"';  // digits, commas and semicolons only
    }
    text += ']';
    LocalSaveStore::Instance().Set(kCreditedKey, text);
    LocalSaveStore::Instance().Save(true);
}

}  // namespace game
