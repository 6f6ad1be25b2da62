// One gate for every debug tool: the build's game-service configuration
// (isDebug on, off, or no configuration at all) and the stored "isDebug" flag
// together decide the home page's GM entry, the GM panel behind it, the
// in-level debug panel and the demo scenes. A stored flag alone opens nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/debug/Demo.h"
#include "game/debug/FightDebugPannel.h"
#include "game/debug/GmEntry.h"
#include "game/debug/GmPanel.h"
#include "game/framework/DebugLog.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/shop/ShopPanelFixture.h"

namespace {

using game::DebugLog;
using game::PlayerDataHub;

class DebugGateTest : public ShopPanelTest {
protected:
    void TearDown() override {
        DebugLog::SetDebugGate(false, false);
        ShopPanelTest::TearDown();
    }
    // The home page's entry as its asset lays it out: a holder with the button below.
    static game::GmEntry* MakeEntry() {
        engine::GameObject* holder = engine::GameObject::CreateUI("GmEntry");
        engine::GameObject* button = engine::GameObject::CreateUI("ExBtn_Gm");
        button->transform()->SetParent(holder->transform(), false);
        button->AddComponent<engine::Button>();
        return holder->AddComponent<game::GmEntry>();
    }
    // The level screen's debug panel with its children, under a parent.
    static game::FightDebugPannel* MakeDebugPanel() {
        engine::GameObject* parent = engine::GameObject::CreateUI("Panel");
        engine::GameObject* panel = engine::GameObject::CreateUI("FightDebugPannel");
        panel->transform()->SetParent(parent->transform(), false);
        auto child = [](engine::Transform* under, const std::string& name) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(under, false);
            return go;
        };
        engine::Transform* balls = child(panel->transform(), "TestBall")->transform();
        for (const char* name : {"Btn_Blue", "Btn_Red", "Btn_Yellow", "Btn_Green", "Btn_Purple"})
            child(balls, name)->AddComponent<engine::Button>();
        child(child(panel->transform(), "DebugButtons")->transform(), "Txt_currentLevel")->AddComponent<engine::Text>();
        return panel->AddComponent<game::FightDebugPannel>();
    }
};

TEST_F(DebugGateTest, ConfigurationAndStoredFlagTogetherOpenEveryTool) {
    enum class Config { On, Off, Missing };
    struct Case {
        Config config;
        bool stored;
        bool open;
    };
    const Case cases[] = {{Config::On, true, true},    {Config::On, false, false},     {Config::Off, true, false},
                          {Config::Off, false, false}, {Config::Missing, true, false}, {Config::Missing, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "config " << static_cast<int>(c.config) << ", stored " << c.stored);
        DebugLog::SetDebugGate(c.config != Config::Missing, c.config == Config::On);
        PlayerDataHub::SetDebugFlag(c.stored);
        EXPECT_EQ(PlayerDataHub::IsDebugMode(), c.open);

        game::GmEntry* entry = MakeEntry();
        game::FightDebugPannel* panel = MakeDebugPanel();
        Frames(2);
        EXPECT_EQ(entry->isButtonShown(), c.open) << "GM entry";
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.open) << "debug panel";
        EXPECT_EQ(panel->toggleColumn() != nullptr, c.open) << "no show/hide button outside debug mode";

        // A raised "OpenDebugMode" cannot show the entry past the gate.
        game::GameEventBus::Instance().Send(game::GameEvents::OpenDebugMode, true);
        EXPECT_EQ(entry->isButtonShown(), c.open);

        // The entry's click (the way to the GM panel and its frame-rate switch).
        entry->transform()->Find("ExBtn_Gm")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
        EXPECT_EQ(game::PanelMgr::Instance().GetPanel<game::GmPanel>() != nullptr, c.open) << "GM panel";
        game::PanelMgr::Instance().DestoryPanel<game::GmPanel>();

        engine::Log::ClearCaptured();
        const bool demo = game::DemoSceneAllowed("Demo");
        EXPECT_EQ(demo, c.open) << "demo scene";
        if (!c.open) {
            EXPECT_EQ(LogCount("need debug mode"), 1) << "refused with a message";
        }

        engine::Destroy(entry->gameObject());
        engine::Destroy(panel->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(DebugGateTest, TheEntryFollowsOpenDebugModeAtOnce) {
    DebugLog::SetDebugGate(true, true);
    PlayerDataHub::SetDebugFlag(true);
    game::GmEntry* entry = MakeEntry();
    Frames(1);
    ASSERT_TRUE(entry->isButtonShown());
    game::GameEventBus::Instance().Send(game::GameEvents::OpenDebugMode, false);
    EXPECT_FALSE(entry->isButtonShown());
    game::GameEventBus::Instance().Send(game::GameEvents::OpenDebugMode, true);
    EXPECT_TRUE(entry->isButtonShown());
}

}  // namespace
