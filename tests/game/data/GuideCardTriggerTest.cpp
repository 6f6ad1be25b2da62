// A fresh player walks the built-in levels in order: each guide of the built-in
// table shows at its level, every kind's card at the first level whose start it
// gets, and a click guide is never put off for a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "HubFixture.h"
#include "engine/core/Scene.h"
#include "game/GameComponents.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/framework/PanelMgr.h"
#include "game/tutorial/GuidanceUIPanel.h"

using game::GuidanceUIPanel;
using game::PlayerDataHub;

namespace {

class GuideCardTriggerTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        game::RegisterGameComponents();
        auto roots = engine::Resources::Roots();
        roots.push_back(std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/launch");
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(engine::SceneManager::LoadScene("PanelScene"));
        engine::GameObject::Find("GameUI")->AddComponent<game::PanelMgr>();
        PlayerDataHub::RefreshForNewDay();
    }

    // The running level: the built-in level's balls, each with its cover.
    bool Enter(int n) {
        const std::filesystem::path path =
            std::filesystem::path(BUBBLE_ASSETS_DIR) / "LevelSources" / (std::to_string(n) + ".json");
        std::ifstream in(path);
        if (!in) return false;
        std::stringstream text;
        text << in.rdbuf();
        auto info = game::LevelFile::ParseJson(text.str(), path.string());
        if (!info) return false;
        auto level = std::make_shared<game::LevelInfo>(*info);
        auto pair = std::make_shared<game::LevelDataPair>();
        pair->levelInfo = level;
        pair->levelData = std::make_shared<game::BoardState>(level);
        game::LevelManager::Instance().level = pair;
        for (std::size_t r = 0; r < level->TileRows.size(); ++r)
            for (std::size_t c = 0; c < level->TileRows[r].Tiles.size(); ++c) {
                const game::TileInfo& tile = level->TileRows[r].Tiles[c];
                if (tile.IsEmpty()) continue;
                engine::GameObject* go = engine::GameObject::Create("Ball");
                m_balls.emplace_back(go);
                auto* ball = go->AddComponent<game::BaseBall>();
                ball->ballType = tile.ballType;
                ball->ballCoverType = tile.ballCoverType;
                ball->SetRowColumn(static_cast<int>(r), static_cast<int>(c));
            }
        return true;
    }
    void Leave() {
        for (const auto& go : m_balls)
            if (go) engine::Destroy(go.get());
        m_balls.clear();
        Frames(1);
    }

    std::vector<engine::Ref<engine::GameObject>> m_balls;
};

TEST_F(GuideCardTriggerTest, EachKindsCardShowsAtTheFirstLevelWhoseStartItGets) {
    // Level -> the guide its first start shows: a click guide or card by row id, a kind's card by type.
    // Levels 31, 32 and 41 meet several new kinds; one guide shows per start, so the
    // others wait for the levels made for them (76 to 80).
    const std::map<int, std::string> expected = {
        {1, "#1"},    {2, "#2"},    {4, "A11"},   {6, "#5"},    {9, "#6"},    {11, "#7"},   {14, "#8"},   {20, "#9"},
        {21, "A50"},  {31, "A60"},  {32, "A42"},  {34, "A125"}, {35, "A19"},  {36, "A99"},  {37, "A17"},  {38, "A101"},
        {39, "A18"},  {40, "A10"},  {41, "A94"},  {42, "A80"},  {43, "A43"},  {45, "A96"},  {46, "A110"}, {47, "A97"},
        {48, "A136"}, {49, "A127"}, {50, "A100"}, {51, "A90"},  {52, "A133"}, {53, "A128"}, {54, "A134"}, {55, "A126"},
        {56, "A132"}, {57, "A137"}, {58, "A34"},  {61, "A121"}, {62, "B1"},   {63, "B2"},   {64, "B3"},   {65, "B8"},
        {66, "B10"},  {67, "B12"},  {68, "B20"},  {69, "B21"},  {70, "B22"},  {71, "B24"},  {72, "B29"},  {73, "B26"},
        {74, "B27"},  {75, "B28"},  {76, "A61"},  {77, "A41"},  {78, "A130"}, {79, "A131"}, {80, "A140"},
    };
    std::map<int, std::string> shown;
    for (int n = 1; Enter(n); ++n) {
        SCOPED_TRACE(n);
        PlayerDataHub::LoadGuidanceTypes();
        std::vector<int32_t> undone;
        for (const auto& row : *game::ConfigRegistry::GetGuidanceModel())
            if (!row.HasTypeName() && row.Level == n && !PlayerDataHub::IsGuidanceDone(row.ID))
                undone.push_back(row.ID);
        const std::vector<std::string> before = *PlayerDataHub::m_GuidancedTypeList;
        engine::Log::ClearCaptured();
        PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, n, nullptr);
        const std::vector<std::string>& after = *PlayerDataHub::m_GuidancedTypeList;
        GuidanceUIPanel* overlay = game::PanelMgr::Instance().GetPanel<GuidanceUIPanel>();
        if (after.size() > before.size()) {
            ASSERT_EQ(after.size(), before.size() + 1) << "one guide per start";
            shown[n] = after.back();
        } else if (overlay && overlay->row()) {
            shown[n] = "#" + std::to_string(overlay->row()->ID);
        } else if (auto it = std::find_if(undone.begin(), undone.end(), PlayerDataHub::IsGuidanceDone);
                   it != undone.end()) {
            // A click guide without its control in this bare level is passed over at once.
            shown[n] = "#" + std::to_string(*it);
        } else {
            // A level's guide whose step asset is missing is only logged; it still was the one chosen.
            for (const auto& row : *game::ConfigRegistry::GetGuidanceModel())
                if (!row.HasTypeName() && row.Level == n && Logged("新手引导错误：" + std::to_string(row.ID) + " "))
                    shown[n] = "#" + std::to_string(row.ID);
        }
        // The player is done with it; the level plays.
        game::PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
        Leave();
    }
    EXPECT_EQ(shown, expected);
    // Every kind row of the table is met by some built-in level.
    for (const auto& row : *game::ConfigRegistry::GetGuidanceModel()) {
        if (!row.HasTypeName()) continue;
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const auto& e) { return e.second == *row.TypeName; }))
            << *row.TypeName << " (" << row.Detail.front().emType << ") shows at no level";
    }
}

}  // namespace
