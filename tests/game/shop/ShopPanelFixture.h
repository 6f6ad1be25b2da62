/*
 * Builds enough of the interface for the shop panels to open, then lets tests drive them as a
 * player would. The layer roots and camera are placed under "GameUI" before the panel manager is
 * added, and OpenShop shows the shop through that manager. Rows are looked up afresh by pack id on
 * each call, because they can leave and return while the shop is open. Tap and ClaimRewards step
 * the engine, so panels and rows may have changed by the time they return.
 */
#pragma once
// The shop's panels on the purchase fixture: the game's components and texts,
// the UI layer roots under "GameUI" with the panel manager, and helpers to
// open, read and tap the shop and the booster popup.

#include <string>

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shop/BuyItemUIPanel.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopListView.h"
#include "game/shop/ShopUIPanel.h"

class ShopPanelTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        game::RegisterGameComponents();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        game::UILayers::ResetForTests();
        engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
        ui->AddComponent<engine::Canvas>();
        ui->rectTransform()->SetSizeDelta({720, 1280});
        for (const char* layer : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
            engine::GameObject* go = engine::GameObject::CreateUI(layer);
            go->transform()->SetParent(ui->transform(), false);
            // Stretching comes after parenting because it sizes the layer against its parent's
            // rectangle.
            go->rectTransform()->StretchToParent();
        }
        engine::GameObject::Create("UICamera")->transform()->SetParent(ui->transform(), false);
        // Added last, when the layer roots it shows panels in already exist.
        ui->AddComponent<game::PanelMgr>();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: panels first, then the layers, then the shop
        // underneath.
        game::PanelMgr::ResetForTests();
        game::UILayers::ResetForTests();
        ShopTest::TearDown();
    }

    game::ShopUIPanel* OpenShop(game::BasePanel::Args args = {}) {
        auto* shop = game::PanelMgr::Instance().ShowPop<game::ShopUIPanel>(std::move(args));
        // Gives the panel a few frames to build its rows before the caller reads them.
        Frames(3);
        return shop;
    }
    static game::ShopUIPanel* OpenedShop() { return game::PanelMgr::Instance().GetPanel<game::ShopUIPanel>(); }
    static std::vector<int32_t> RowIds(game::ShopPanelBase* shop) {
        std::vector<int32_t> ids;
        game::ShopListView* list = shop->m_ShopListView.get();
        // A null list view ends the loop before its first pass and gives an empty result. Slots
        // without an item or a model are skipped, so the ids are those of the packs really shown,
        // in list order.
        for (int i = 0; list && i < list->ItemCount(); ++i)
            if (game::ShopItem* item = list->ItemAt(i); item && item->m_ShopModel) ids.push_back(item->m_ShopModel->ID);
        return ids;
    }
    // Null means that no row shows the pack, which is how tests check that a pack has left the
    // shop.
    static game::ShopItem* RowOf(game::ShopPanelBase* shop, int32_t packId) {
        game::ShopListView* list = shop->m_ShopListView.get();
        for (int i = 0; list && i < list->ItemCount(); ++i)
            if (game::ShopItem* item = list->ItemAt(i); item && item->m_ShopModel && item->m_ShopModel->ID == packId)
                return item;
        return nullptr;
    }
    // A click inside a frame, as a player's comes (outside one, a closing panel would go at once).
    // Runs the reward popup a grant opened to its close: the rewards land.
    static void ClaimRewards() {
        game::RewardClaimPanel* p = game::RewardClaimPanel::Current();
        // The assertions here return from this helper alone, so a failure is recorded but the
        // calling test carries on.
        ASSERT_NE(p, nullptr);
        // The wait is capped at 600 frames, so a popup that never becomes claimable fails the next
        // check instead of hanging the run.
        for (int i = 0; i < 600 && !p->isClaimable(); ++i) Frames(1);
        ASSERT_TRUE(p->isClaimable());
        p->ExBtn_Claim->onClick().Invoke();
        for (int i = 0; i < 600 && game::RewardClaimPanel::Current(); ++i) Frames(1);
        ASSERT_EQ(game::RewardClaimPanel::Current(), nullptr);
        Frames(2);
    }
    static void Tap(engine::Transform* t) {
        auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(b);
        // The click runs later, inside the step, so the button is held through a Ref and checked
        // again there in case it was destroyed in between.
        engine::Ref<engine::Button> button = b;
        engine::Engine::Get().scheduler().Delay(nullptr, 0.0f, [button] {
            if (engine::Button* live = button.get()) live->onClick().Invoke();
        });
        // The zero-delay call comes due in this single step, which makes the click happen within a
        // frame.
        engine::Engine::Get().Step(0.02f);
    }
    static std::string TextOf(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool Shown(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        // A missing path counts as not shown, just like an inactive object or one under an
        // inactive parent.
        return t && t->gameObject()->activeInHierarchy();
    }
};
