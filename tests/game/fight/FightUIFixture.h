#pragma once
// The fight layer with the UI canvas over it (720 x 1280, overlay) and the
// in-level display opened on a level, as entering a level does.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/board/FightScreenFixture.h"
#include "game/fight/GameUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/startup/ShopFrontHooks.h"

namespace game::testing {

class FightUITest : public FightScreenTest {
protected:
    void SetUp() override {
        FightScreenTest::SetUp();
        engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
        ui->AddComponent<engine::Canvas>();
        ui->rectTransform()->SetSizeDelta({720, 1280});
        for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(ui->transform(), false);
            go->rectTransform()->StretchToParent();
        }
        engine::GameObject::Create("UICamera")->transform()->SetParent(ui->transform(), false);
        ui->AddComponent<PanelMgr>();
        // The controller's readiness broadcast (the ad buttons) follows the scripted video.
        keptAdReady = std::exchange(ShopFrontHooks::Get().isAdReady, [] { return RewardAdHooks::VideoReady(); });
    }
    void TearDown() override {
        RewardAdHooks::Get() = {};
        ShopFrontHooks::Get().isAdReady = std::move(keptAdReady);
        PanelMgr::ResetForTests();
        FightScreenTest::TearDown();
    }
    // Level n started, the display opened and the shooter risen.
    GameUIPanel* Enter(int n) {
        LevelManager::Instance().currentLevel = n;
        StartLevel(n);
        auto* panel = PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get());
        Run(4);
        return panel;
    }
    // Rewarded videos that are ready and end watched (or not); placements shown are kept.
    void FakeAds(bool watched) {
        auto& ad = RewardAdHooks::Get();
        ad.isVideoReady = [] { return true; };
        ad.showVideo = [this, watched](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            done(watched);
            return true;
        };
    }
    static void Click(engine::Transform* t) {
        ASSERT_TRUE(t);
        t->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    }
    static bool Active(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

    std::vector<std::string> placements;
    std::function<bool()> keptAdReady;
};

}  // namespace game::testing
