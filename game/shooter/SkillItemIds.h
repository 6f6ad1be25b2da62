#pragma once
// The item ids of coins, energy, the in-level skill items, the pre-level
// boosters and their timed ("endless") variants, and which skill each skill
// item fires. Both maps are one-to-one, so they read both ways.

#include <cstdint>
#include <map>
#include <utility>

#include "game/framework/SkillType.h"

namespace game {

class SkillItemIds {
public:
    static constexpr int32_t Item_CoinID = 88888;
    static constexpr int32_t Item_Energy = 99999;
    static constexpr int32_t Item_RemoveAd = 77777;
    static constexpr int32_t SkillItem_1 = 10001;  // Javelin
    static constexpr int32_t SkillItem_2 = 10002;  // Thunderbolt
    static constexpr int32_t SkillItem_3 = 10003;  // Rocket
    static constexpr int32_t SkillItem_4 = 10004;  // Rainbow
    static constexpr int32_t PreviewSkillItem_1 = 20001;
    static constexpr int32_t PreviewSkillItem_2 = 20002;
    static constexpr int32_t ItemDoubleRewarded = 20003;
    static constexpr int32_t PreviewSkillItem_3 = 20004;
    static constexpr int32_t PreviewSkillItem_4 = 20005;
    static constexpr int32_t Item_Enegy_Endless = 30001;  // spelled as the game spells it
    static constexpr int32_t PreviewSkillItem_1_Endless = 30002;
    static constexpr int32_t PreviewSkillItem_2_Endless = 30003;
    static constexpr int32_t ItemDoubleRewarded_Endless = 30004;
    static constexpr int32_t PreviewSkillItem_3_Endless = 30005;
    static constexpr int32_t PreviewSkillItem_4_Endless = 30006;

    // Base item -> its timed variant.
    static const std::map<int32_t, int32_t>& m_mapItemToTimeitemDict();
    // Skill -> the item that gives it (None and Bomb have none).
    static const std::map<SkillType, int32_t>& m_mapSkillItemIDDict();

    // -1 for a skill without an item.
    static int32_t GetSkillItemId(SkillType skill);
    // None for an id that is no skill item.
    static SkillType GetSkillTypeByItemId(int32_t itemId);
    // (true, timed id) for a base item with a timed variant, else (false, itemId).
    static std::pair<bool, int32_t> GetTimedVariant(int32_t itemId);
    // (true, base id) for a timed variant, else (false, itemId).
    static std::pair<bool, int32_t> MapToTimedItem(int32_t itemId);
};

}  // namespace game
