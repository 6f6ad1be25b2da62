/*
 * Turns a step's reward text into reward items in one pass, with strict number parsing underneath.
 */
#include "game/shop/PurchaseInRowRewards.h"

#include <charconv>
#include <string_view>

namespace game {

namespace {
// The number must fill the whole text: "12" reads 12, while "12x", " 12" and an int32 overflow
// read 0.
int32_t IntOrZero(std::string_view s) {
    int32_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}
}  // namespace

std::vector<RewardItem> PurchaseInRowRewards::GetRewardList(const PurchaseInRowStepConfig& step) {
    std::vector<RewardItem> out;
    const std::string_view all = step.rewards;
    size_t from = 0;
    // For "7,100;8" the first pass yields (7, 100), the second skips "8", then from is 8, past
    // size 7, and the loop ends.
    while (from <= all.size()) {
        size_t semi = all.find(';', from);
        if (semi == std::string_view::npos) semi = all.size();
        const std::string_view entry = all.substr(from, semi - from);
        from = semi + 1;
        const size_t comma = entry.find(',');
        if (entry.empty() || comma == std::string_view::npos) continue;
        std::string_view amount = entry.substr(comma + 1);
        amount = amount.substr(0, amount.find(','));
        out.emplace_back(IntOrZero(entry.substr(0, comma)), IntOrZero(amount), kSource);
    }
    return out;
}

}  // namespace game
