#pragma once
// The decline challenge on the reward popups' fixture: a table with boxes on
// levels 3 (box level 2), 7 (3) and 15 (4), a player past the opening level,
// and helpers to set the saved run and open the map or the events page.

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/EventItem.h"
#include "game/events/MainEventUIPanel.h"
#include "game/events/decline/DeclineItem.h"
#include "game/events/decline/DeclineMainPanel.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/MetaPanelFixture.h"
#include "game/startup/GameController.h"

class DeclineTest : public MetaPanelTest {
protected:
    static constexpr int kOpenLevel = 30;
    static constexpr int kDuration = 3600;
    static constexpr int kPrice = 900;

    void SetUp() override {
        MetaPanelTest::SetUp();
        LoadTable();
        PassLevels(kOpenLevel);
        SetRun(1, 1, 0, clock->UtcNowMilliseconds() / 1000);
    }
    static void LoadTable() {
        SetRemoteTable("Decline", Fill(R"({"openLevel":$0,"duration":$1,"rechallangePrice":$2,"declineModels":[
            {"level":3,"boxLevel":2,"itemGroup":[{"ItemID":88888,"ItemValue":100}]},
            {"level":7,"boxLevel":3,"itemGroup":[{"ItemID":10001,"ItemValue":1}]},
            {"level":15,"boxLevel":4,"itemGroup":[{"ItemID":88888,"ItemValue":500}]}]})",
                                       kOpenLevel, kDuration, kPrice));
        game::PlayerDataHub::InitDecline();
    }
    void TearDown() override {
        engine::Localization::SetCurrentLanguage("English");
        MetaPanelTest::TearDown();
    }
    // The saved run: current and last level, the box claims and the start time.
    static void SetRun(int cur, int last, int claims, int64_t start) {
        game::DeclineData& d = game::PlayerDataHub::GetDeclineData();
        d.m_nCurLevel = cur;
        d.m_nLastLevel = last;
        d.m_nRewardBoxClaimCount = claims;
        d.m_nStartTime = start;
        d.m_bIsFirstOpen = false;
        d.m_bIsFirstPop = false;
        game::PlayerDataHub::SaveDeclineData();
    }
    static game::DeclineMainPanel* Map() { return game::PanelMgr::Instance().GetPanel<game::DeclineMainPanel>(); }
    static game::DeclineMainPanel* OpenMap() {
        game::DeclineMainPanel::Open();
        Frames(3);
        return Map();
    }
    static int Coins() {
        const game::TimedItemData* d = Items().GetItemData(88888);
        return d ? d->Num : 0;
    }
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // The text of the tip the map shows, or "" when none.
    static std::string TipOf(game::DeclineMainPanel* map) {
        for (auto* tip : map->gameObject()->GetComponentsInChildren<game::PopTxtTip>())
            if (tip->TipTxt) return tip->TipTxt->text();
        return "";
    }
    static float Distance(engine::Vector3 a, engine::Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
};
