// The level start's target card and the level title of the level panels.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/shooter/LevelTargetTip.h"
#include "game/shooter/LevelTitleManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Levels and difficulties are built in memory, so each test states the level it needs through the
// helpers below.
class LevelTargetTipTest : public game::testing::EffectsTest {
protected:
    // Sets the level data and the current level number together, so that what goes by the number,
    // such as the difficulty, matches the data.
    static void PlayLevel(int number, LevelMode mode, std::vector<LevelGoal> goals = {}) {
        auto pair = std::make_shared<LevelDataPair>();
        pair->levelInfo = std::make_shared<LevelInfo>();
        pair->levelInfo->LevelNumber = number;
        pair->levelInfo->Mode = mode;
        pair->levelInfo->Goals = std::move(goals);
        LevelManager::Instance().level = pair;
        LevelManager::Instance().currentLevel = number;
    }
    // The lookup outlives this call, so it holds its own copy of the map. A level that is not in
    // the map answers 0, the plain difficulty, rather than no answer.
    static void Difficulties(std::map<int, int> byLevel) {
        ConfigRegistry::SetCloudLevelDifficultyLookup([byLevel](int32_t level) -> std::optional<int32_t> {
            auto it = byLevel.find(level);
            if (it == byLevel.end()) return 0;
            return it->second;
        });
    }
    static std::string TextOf(GameObject* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(LevelTargetTipTest, TheKeyFollowsTheModeAndACollectLevelOfDragonsSavesThem) {
    struct Case {
        LevelMode mode;
        std::vector<LevelGoal> goals;
        const char* key;
    };
    // Goals matter in Collect mode alone: SavingAnimals keeps its key despite a dragon goal.
    // SavingDragon needs at least one goal and nothing but dragons, so the mixed list and the
    // empty one both stay Collect.
    const Case cases[] = {
        {LevelMode::ClearAll, {}, "ClearAll"},
        {LevelMode::Collect, {{BallType::DragonBaby, 3}}, "SavingDragon"},
        {LevelMode::Collect, {{BallType::BaseColor, 3}, {BallType::DragonBaby, 1}}, "Collect"},
        {LevelMode::Collect, {}, "Collect"},
        {LevelMode::PolygonRotate, {}, "PolygonRotate"},
        {LevelMode::GuideWayFinding, {}, "GuideWayFinding"},
        {LevelMode::SavingAnimals, {{BallType::DragonBaby, 3}}, "SavingAnimals"},
        {static_cast<LevelMode>(9), {}, "ClearAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LevelInfo level;
        level.Mode = c.mode;
        level.Goals = c.goals;
        EXPECT_EQ(LevelTargetTip::TargetKey(level), c.key);
    }
    EXPECT_EQ(LogCount("unknown mode 9; shown as ClearAll"), 1);
}

TEST_F(LevelTargetTipTest, TheCardShowsTheGoalThenGoesAfterOnePointFourSecondsAndRunsTheDoneAction) {
    // Level and difficulty must be in place before the card is instantiated: icon, text and
    // background are already checked before Show is called.
    PlayLevel(20, LevelMode::Collect, {{BallType::DragonBaby, 2}});
    Difficulties({{20, 1}});
    GameObject* card = engine::Resources::Instantiate(LevelTargetTip::kPath);
    ASSERT_NE(card, nullptr);
    auto* tip = card->GetComponent<LevelTargetTip>();
    EXPECT_EQ(tip->Icon->sprite(), "Sprites/Atlas/Game/UI/LevelTarget/target_SavingDragon");
    EXPECT_EQ(tip->Txt_Desc->text(), "Rescue the baby dragons!");
    EXPECT_EQ(tip->LevelTargetBg->sprite(), tip->difficultyBg) << "a hard level's card";
    EXPECT_TRUE(engine::Resources::Exists<engine::Sprite>(tip->Icon->sprite()));

    int done = 0;
    // The Ref turns false once the card is destroyed, which a raw pointer could not tell.
    engine::Ref<GameObject> ref(card);
    tip->Show([&] { ++done; });
    Run(0.3f);
    // Slightly above 1: the card grows past its full size as it enters.
    EXPECT_NEAR(card->transform()->localScale().x, 1.018f, 1e-3);
    // 0.3 + 1.06 = 1.36 s, just short of 1.4: the card is nearly faded but still there, and the
    // action has not run. The next 0.06 s reach 1.42 s and pass the end.
    Run(1.06f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(done, 0);
    EXPECT_LT(card->GetComponent<engine::CanvasGroup>()->alpha(), 0.3f);
    Run(0.06f);
    EXPECT_EQ(done, 1);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LevelTargetTipTest, EveryTargetKeyHasItsIconAndText) {
    // Icon and text are found by prefix plus key, so a new key from TargetKey needs a sprite, a
    // term and an entry in this list.
    for (const char* key :
         {"ClearAll", "Collect", "PolygonRotate", "GuideWayFinding", "SavingAnimals", "SavingDragon"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(engine::Resources::Exists<engine::Sprite>(std::string(LevelTargetTip::kIconPrefix) + key));
        EXPECT_TRUE(engine::Localization::HasTerm(std::string(LevelTargetTip::kDescPrefix) + key));
    }
    // An easy level keeps the plain card; no level at all reads as ClearAll.
    GameObject* card = engine::Resources::Instantiate(LevelTargetTip::kPath);
    auto* tip = card->GetComponent<LevelTargetTip>();
    EXPECT_EQ(tip->Icon->sprite(), "Sprites/Atlas/Game/UI/LevelTarget/target_ClearAll");
    EXPECT_NE(tip->LevelTargetBg->sprite(), tip->difficultyBg);
}

TEST_F(LevelTargetTipTest, TitlesNumberTheDeclineAndGoldenLeagueLevelsFromTheirOwnStart) {
    // With a maximum of 30, levels 12 and 30 keep their own numbers, the limit included. The high
    // numbers count from the start of their series: 110005 gives 5 and 100003 gives 3.
    LevelManager::Instance().services.maxLevel = [] { return 30; };
    struct Case {
        int level;
        const char* title;
    };
    for (Case c : {Case{12, "Level 12"}, Case{30, "Level 30"}, Case{110005, "Level 5"}, Case{100003, "Stage 3"}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelTitleManager::TitleOf(c.level), c.title);
    }
}

TEST_F(LevelTargetTipTest, TheTitleGoesOnTheBadgeOfItsDifficulty) {
    // Difficulty 1 takes ImgHard and 2 takes ImgHard_1. Level 12 is not listed, reads as 0 and
    // gets the plain text.
    Difficulties({{15, 1}, {20, 2}});
    GameObject* title = engine::Resources::Instantiate(LevelTitleManager::kPath);
    ASSERT_NE(title, nullptr);
    auto* manager = title->GetComponent<LevelTitleManager>();
    struct Case {
        int level;
        const char* shown;
    };
    for (Case c : {Case{15, "ImgHard"}, Case{20, "ImgHard_1"}, Case{12, "Txt_level"}}) {
        SCOPED_TRACE(c.level);
        // Hidden first, so that the check after Init shows that Init turns the title on. The same
        // object serves all three cases, so Init must also hide the badge of the case before.
        title->SetActive(false);
        manager->Init(c.level);
        EXPECT_TRUE(title->activeSelf());
        for (const char* child : {"Txt_level", "ImgHard", "ImgHard_1"})
            EXPECT_EQ(title->transform()->Find(child)->gameObject()->activeSelf(), std::string(child) == c.shown)
                << child;
        // Each badge has a Txt_level of its own below it, while the plain title is the Txt_level
        // directly under the root.
        const std::string label =
            std::string(c.shown) == "Txt_level" ? "Txt_level" : std::string(c.shown) + "/Txt_level";
        EXPECT_EQ(TextOf(title, label.c_str()), "Level " + std::to_string(c.level));
    }
}

TEST_F(LevelTargetTipTest, AMissingTextShowsItsKeyAndIsLoggedOnce) {
    // Without tables the term itself stands in for the text, and the number still follows it. Both
    // titles use the same term, so the second one adds no log line.
    engine::Localization::ClearTables();
    EXPECT_EQ(LevelTitleManager::TitleOf(7), "LevelTitle1 7");
    EXPECT_EQ(LevelTitleManager::TitleOf(8), "LevelTitle1 8");
    EXPECT_EQ(LogCount("no text for the term \"LevelTitle1\""), 1);
}

}  // namespace
