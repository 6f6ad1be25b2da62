/*
 * Translates between skills and item ids, and between base items and timed ones, from two constant
 * tables. The forward lookups use the map's key, while the reverse ones scan the values, which
 * works because no value occurs twice.
 */
#include "game/shooter/SkillItemIds.h"

namespace game {

const std::map<int32_t, int32_t>& SkillItemIds::m_mapItemToTimeitemDict() {
    // Built on the first call and kept, so the returned reference stays valid. Energy pairs 99999
    // with 30001, so timed ids cannot be computed with one fixed offset.
    static const std::map<int32_t, int32_t> map = {
        {Item_Energy, Item_Enegy_Endless},
        {PreviewSkillItem_1, PreviewSkillItem_1_Endless},
        {PreviewSkillItem_2, PreviewSkillItem_2_Endless},
        {ItemDoubleRewarded, ItemDoubleRewarded_Endless},
        {PreviewSkillItem_3, PreviewSkillItem_3_Endless},
        {PreviewSkillItem_4, PreviewSkillItem_4_Endless},
    };
    return map;
}

const std::map<SkillType, int32_t>& SkillItemIds::m_mapSkillItemIDDict() {
    static const std::map<SkillType, int32_t> map = {
        {SkillType::Javelin, SkillItem_1},
        {SkillType::Thunderbolt, SkillItem_2},
        {SkillType::Rocket, SkillItem_3},
        {SkillType::Rainbow, SkillItem_4},
    };
    return map;
}

int32_t SkillItemIds::GetSkillItemId(SkillType skill) {
    const auto& map = m_mapSkillItemIDDict();
    auto it = map.find(skill);
    return it == map.end() ? -1 : it->second;
}

SkillType SkillItemIds::GetSkillTypeByItemId(int32_t itemId) {
    // For example, 10003 gives Rocket, while 20001 matches no entry and gives None.
    for (const auto& [skill, id] : m_mapSkillItemIDDict())
        if (id == itemId) return skill;
    return SkillType::None;
}

std::pair<bool, int32_t> SkillItemIds::GetTimedVariant(int32_t itemId) {
    const auto& map = m_mapItemToTimeitemDict();
    auto it = map.find(itemId);
    // 20003 gives (true, 30004); 10001 has no timed variant and gives (false, 10001).
    return it == map.end() ? std::pair{false, itemId} : std::pair{true, it->second};
}

std::pair<bool, int32_t> SkillItemIds::MapToTimedItem(int32_t itemId) {
    for (const auto& [base, timed] : m_mapItemToTimeitemDict())
        if (timed == itemId) return {true, base};
    return {false, itemId};
}

}  // namespace game
