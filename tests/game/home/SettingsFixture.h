#pragma once
// The settings page and its popups on the meta panels' fixture (fake game
// server, item stores, panel manager): the page from its asset under the
// background layer, the popups through the panel manager, addresses recorded
// by the URL opener instead of a browser.

#include <string>

#include "engine/ui/Image.h"
#include "game/framework/DebugLog.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UILayers.h"
#include "game/home/MainSettingUIPanel.h"
#include "game/home/SettingPageConfig.h"
#include "game/rewards/MetaPanelFixture.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebView.h"

class SettingsTest : public MetaPanelTest {
protected:
    static constexpr const char* kRepairInfo = "/u3d/repairInfo";

    void SetUp() override {
        MetaPanelTest::SetUp();
        // The game server's compensation route: nothing to hand out unless a test says so.
        server.Answer("POST", kRepairInfo, 200, R"({"code":200,"data":{"content":{"awards":""}}})");
        platform::UrlOpener::ResetForTests();
        game::SettingPageConfig::ResetForTests();
        game::DebugLog::SetDebugGate(false, false);
        game::PlayerDataHub::RefreshForNewDay();
    }
    void TearDown() override {
        platform::UrlOpener::ResetForTests();
        game::DebugLog::SetDebugGate(false, false);
        MetaPanelTest::TearDown();
    }

    // The page as the menu holds it, under the background layer.
    game::MainSettingUIPanel* OpenPage() {
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Panel/MainSettingUIPanel");
        if (!go) return nullptr;
        go->transform()->SetParent(game::UILayers::s_bgPanel.get(), false);
        go->rectTransform()->StretchToParent();
        Frames(2);
        return go->GetComponent<game::MainSettingUIPanel>();
    }
    static std::string SpriteOf(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        auto* img = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
        return img ? img->sprite() : "<none>";
    }
    // A tap inside a frame, as a player's comes (outside one, a panel closed by it would go at once).
    static void Click(engine::Transform* t) { ShopPanelTest::Tap(t); }
};
