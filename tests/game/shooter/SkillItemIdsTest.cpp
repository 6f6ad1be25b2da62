// Skill items to skills and back, base items to their timed variants and back.

#include <gtest/gtest.h>

#include "game/shooter/SkillItemIds.h"

using game::SkillItemIds;
using game::SkillType;

namespace {

TEST(SkillItemIdsTest, SkillsAndTheirItemsReadBothWays) {
    struct Case {
        SkillType skill;
        int item;
    };
    // Each row is read in both directions, so an item paired with the wrong skill fails at least
    // one of the two checks.
    for (Case c : {Case{SkillType::Javelin, 10001}, Case{SkillType::Thunderbolt, 10002}, Case{SkillType::Rocket, 10003},
                   Case{SkillType::Rainbow, 10004}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(SkillItemIds::GetSkillItemId(c.skill), c.item);
        EXPECT_EQ(SkillItemIds::GetSkillTypeByItemId(c.item), c.skill);
    }
    // A skill with no item of its own gives -1, not 0, so callers have to test for -1 before using
    // the id.
    EXPECT_EQ(SkillItemIds::GetSkillItemId(SkillType::Bomb), -1);
    EXPECT_EQ(SkillItemIds::GetSkillItemId(SkillType::None), -1);
    for (int notSkill : {10005, 20001, 88888, 0}) {
        SCOPED_TRACE(notSkill);
        EXPECT_EQ(SkillItemIds::GetSkillTypeByItemId(notSkill), SkillType::None);
    }
}

TEST(SkillItemIdsTest, TimedVariantsReadBothWays) {
    struct Case {
        int id;
        std::pair<bool, int> variant;  // GetTimedVariant
        std::pair<bool, int> base;     // MapToTimedItem
    };
    // The flag says whether a partner exists; without one the id comes back unchanged.
    // GetTimedVariant goes from base to timed and MapToTimedItem from timed to base: 20001 gives
    // {true, 30002} from the first and {false, 20001} from the second.
    const Case cases[] = {
        {99999, {true, 30001}, {false, 99999}},  {30001, {false, 30001}, {true, 99999}},
        {20001, {true, 30002}, {false, 20001}},  {30002, {false, 30002}, {true, 20001}},
        {20003, {true, 30004}, {false, 20003}},  {30006, {false, 30006}, {true, 20005}},
        {88888, {false, 88888}, {false, 88888}}, {10001, {false, 10001}, {false, 10001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SkillItemIds::GetTimedVariant(c.id), c.variant);
        EXPECT_EQ(SkillItemIds::MapToTimedItem(c.id), c.base);
    }
    // The rows above don't walk all the pairs, so the size check catches one added or dropped
    // elsewhere.
    EXPECT_EQ(SkillItemIds::m_mapItemToTimeitemDict().size(), 6u);
}

}  // namespace
