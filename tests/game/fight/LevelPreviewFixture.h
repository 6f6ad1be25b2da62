#pragma once
// The level-start preview on the meta panels' fixture (hub, item and energy
// stores, panel manager, scripted rewarded videos): helpers to open it, reach
// its booster row and buttons, and set what the player owns.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/rewards/MetaPanelFixture.h"

class LevelPreviewTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // Boosters are remembered one by one unless a test asks for the default choice.
        UseDefaultChoice(false);
        ClearBoosters();
    }
    // Every booster unlocked, none owned or remembered.
    static void ClearBoosters() {
        for (int32_t id : {20001, 20002, 20004, 20005}) {
            game::PlayerDataHub::UnlockSkill(id);
            game::PlayerDataHub::SetSkillSelected(id, false);
            if (int32_t n = Owned(id)) Items().bAddItem(id, -n, "Test");
        }
    }
    // A tap inside a frame, as a player's comes (a panel it closes goes at the frame's end).
    static void Press(engine::Transform* t) { ShopPanelTest::Tap(t); }
    static void Press(engine::Component* c) { ShopPanelTest::Tap(c ? c->transform() : nullptr); }
    static void UseDefaultChoice(bool on) {
        SetRemoteTable(game::ConfigRegistry::kGlobalConfig,
                       on ? R"({"ItemConfig":{"bUseDefaultSelectedPreviewItem":true}})" : "{}");
        game::ConfigRegistry::LoadAllConfigs();
    }
    // Opened with the level and a start action that counts the starts.
    game::EnterLevelPreviewPanel* Open(int32_t level, bool withStart = true) {
        std::function<void()> start;
        if (withStart) start = [this] { ++starts; };
        auto* p = game::EnterLevelPreviewPanel::Open(level, start);
        Frames(2);
        return p;
    }
    static game::EnterLevelPreviewPanel* Preview() {
        return game::PanelMgr::Instance().GetPanel<game::EnterLevelPreviewPanel>();
    }
    static game::SelectSkillPanel* Row() {
        game::EnterLevelPreviewPanel* p = Preview();
        return p ? p->m_SelectSkillPanel.get() : nullptr;
    }
    static void TapBooster(int32_t id) {
        game::EnterLevelPreviewPanel* p = Preview();
        engine::Transform* b = p ? p->GetSkillBut(id) : nullptr;
        ASSERT_NE(b, nullptr) << id;
        Press(b);
    }
    static void Give(int32_t id, int32_t n) { ASSERT_TRUE(Items().bAddItem(id, n, "Test")); }
    static int32_t Owned(int32_t id) {
        const game::TimedItemData* r = Items().GetItemData(id);
        return r ? r->Num : 0;
    }
    static void DrainEnergy() {
        for (int i = 0; i < 100 && Energy().bHaveEnergy(1); ++i) Energy().bAddEnergy(-1);
    }
    // The chosen boosters the hub holds for the next level, as "id:free" joined by ",".
    static std::string Handed() {
        std::string s;
        if (!game::PlayerDataHub::m_SlectedItemToFight) return "none";
        for (const auto& p : *game::PlayerDataHub::m_SlectedItemToFight)
            s += (s.empty() ? "" : ",") + std::to_string(p.PropId) + (p.FreeUse ? ":free" : ":paid");
        return s;
    }
    static std::string Chosen(game::SelectSkillPanel* row) {
        std::string s;
        for (const auto& [id, free] : row->m_mapSelectSkillToFight)
            s += (s.empty() ? "" : ",") + std::to_string(id) + (free ? ":free" : ":paid");
        return s;
    }

    int starts = 0;
};
