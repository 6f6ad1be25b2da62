/*
 * Works out a level's chest by arithmetic and turns its reward text into items. The level picks
 * one of three step sizes, rounding up gives the chest's level, and the chest's running number
 * modulo 3 picks the reward.
 */
#include "game/levelpanels/LevelChestConfig.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr std::string_view kRewards[3] = {"88888|50,30004|5", "88888|50,30002|5", "88888|50,30003|5"};

// ceil(x / d) for x > 0.
constexpr int64_t Steps(int64_t x, int64_t d) { return (x + d - 1) / d; }

// The whole text must be a number: "5x" and a missing amount both log a warning and give 0.
int32_t ReadInt(std::string_view text, std::string_view whole) {
    int32_t v = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::Log::Warning("LevelChestConfig: unreadable reward \"" + std::string(whole) + "\": read as 0");
        return 0;
    }
    return v;
}
}  // namespace

LevelChestConfig GetLevelChestConfig(int32_t level) {
    const int64_t l = std::max<int64_t>(level, 1);
    int64_t a = 9, b = 9, n = 0;
    if (l > 599) {
        // 44 is the number of the chest at 599: 29 up to 299, then 15 more. Level 600 gives k = 1,
        // so the chest at 639 has n = 45 and takes kRewards[0].
        const int64_t k = Steps(l - 599, 40);
        a = 599 + 40 * k, b = 40, n = 44 + k;
    } else if (l > 299) {
        const int64_t k = Steps(l - 299, 20);
        a = 299 + 20 * k, b = 20, n = 29 + k;
    } else if (l > 9) {
        const int64_t k = Steps(l - 9, 10);
        a = 9 + 10 * k, b = 10, n = k;
    }
    LevelChestConfig c;
    // Rounding up near the largest level can pass the int32_t range, hence the 64-bit sums and
    // this cap.
    c.LevelId = static_cast<int32_t>(std::min<int64_t>(a, std::numeric_limits<int32_t>::max()));
    c.Step = static_cast<int32_t>(b);
    c.Rewards = kRewards[n % 3];
    return c;
}

std::vector<RewardItem> LevelChestConfig::GetRewards() const {
    std::vector<RewardItem> out;
    std::string_view rest = Rewards;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (item.empty()) continue;
        const size_t bar = item.find('|');
        const std::string_view id = item.substr(0, bar);
        const std::string_view amount = bar == std::string_view::npos ? std::string_view() : item.substr(bar + 1);
        out.emplace_back(ReadInt(id, item), ReadInt(amount, item), "LevelChest");
    }
    return out;
}

}  // namespace game
