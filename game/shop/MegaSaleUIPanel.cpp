/*
 * Shows the running mega sale and starts its purchase. The content comes from PlayerDataHub's sale
 * model, which is read anew at each refresh and click and may be empty. Two bus events drive the
 * open panel: a completed purchase refreshes the price, and the end of the sale closes it. Closing
 * goes through HideAndClose, which ignores calls during an animation, so closes that must not be
 * lost use CloseWhenIdle.
 */
#include "game/shop/MegaSaleUIPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shop/OfferPanelParts.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"

namespace game {

namespace {
constexpr const char* kName = "MegaSaleUIPanel";
constexpr int32_t kCoins = 88888;
using offer_parts::Get;
}  // namespace

void MegaSaleUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void MegaSaleUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    // The later lookups start at this frame, so their paths are relative to it and not to the
    // panel's root.
    m_Frame = offer_parts::Need(root, kName, "Obj_Panel/Frame");
    engine::Transform* frame = m_Frame.get();
    m_TxtTitle = Get<engine::Text>(frame, "TxtTitle");
    m_BtnClose = offer_parts::Need(frame, kName, "ExButClose");
    m_BtnBuy = offer_parts::Need(frame, kName, "ExButBuy");
    m_TxtPrice = Get<engine::Text>(frame, "ExButBuy/TxtPrice");
    m_RewardArea = offer_parts::Need(frame, kName, "Rewards/RewardsArea");
}

void MegaSaleUIPanel::OnPanelInit() {
    engine::Ref<MegaSaleUIPanel> self = this;
    offer_parts::OnClick(m_BtnClose.get(), [self] {
        if (auto* p = self.get()) p->HideAndClose();
    });
    offer_parts::OnClick(m_BtnBuy.get(), [self] {
        if (auto* p = self.get()) p->OnBuyClick();
    });
    // Each listener added here needs its matching removal in OnPanelDestroy, with the same object
    // and method, or the bus would keep a handler to a destroyed panel.
    GameEventBus& bus = GameEventBus::Instance();
    bus.AddListener(GameEvents::PurchaseCompleted, GameEventHandler::Bind(this, &MegaSaleUIPanel::OnPurchaseCompleted));
    bus.AddListener(GameEvents::MegaSaleMsg, GameEventHandler::Bind(this, &MegaSaleUIPanel::OnMegaSaleMsg));
    DoShow(m_Frame.get(), nullptr);
}

void MegaSaleUIPanel::OnPanelDestroy() {
    GameEventBus& bus = GameEventBus::Instance();
    bus.RemoveListener(GameEvents::PurchaseCompleted,
                       GameEventHandler::Bind(this, &MegaSaleUIPanel::OnPurchaseCompleted));
    bus.RemoveListener(GameEvents::MegaSaleMsg, GameEventHandler::Bind(this, &MegaSaleUIPanel::OnMegaSaleMsg));
}

void MegaSaleUIPanel::OnPanelStart(engine::Transform*) {
    m_onClickCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    RefreshRewards();
    RefreshPrice();
    // The sale can end before the panel starts. The show animation may still be playing then, so a
    // plain HideAndClose could be dropped.
    if (!PlayerDataHub::IsMegaSaleRunning()) {
        engine::Log::Info(std::string(kName) + ": the sale is not running; the panel closes");
        CloseWhenIdle();
    }
}

void MegaSaleUIPanel::CloseWhenIdle() {
    if (!m_bIsPlaying) {
        HideAndClose();
        return;
    }
    // The open punch is playing: close once it is over.
    engine::Engine::Get().scheduler().Delay(this, OpenWindowAnimationTime, [self = engine::Ref<MegaSaleUIPanel>(this)] {
        if (auto* p = self.get()) p->CloseWhenIdle();
    });
}

void MegaSaleUIPanel::RefreshRewards() {
    const auto& sale = PlayerDataHub::m_MegaSaleModel;
    engine::Transform* area = m_RewardArea.get();
    engine::Transform* first = area && area->childCount() > 0 ? area->GetChild(0) : nullptr;
    // The amounts are written only into a first child named "Reward_1"; any other layout is left
    // untouched.
    if (!sale || !first || first->name() != "Reward_1") {
        engine::Log::Warning(std::string(kName) + ": no sale or no \"Reward_1\" first in the reward area; no amounts");
        return;
    }
    // A cell of an item the sale does not hold stays hidden.
    if (engine::Transform* cells = first->Find("Rewards"))
        for (int i = 0; i < cells->childCount(); ++i) {
            engine::Transform* cell = cells->GetChild(i);
            bool held = false;
            // Cells are matched by name: item 88888 belongs to the cell "Txt_88888". One match
            // among the sale's items is enough to show it.
            for (const RewardItem& r : sale->ItemGroup) held |= cell->name() == "Txt_" + std::to_string(r.ItemID);
            cell->gameObject()->SetActive(held);
        }
    for (const RewardItem& r : sale->ItemGroup) {
        const std::string path = "Rewards/Txt_" + std::to_string(r.ItemID) + "/Txt";
        auto* text = Get<engine::Text>(first, path);
        // An item of the sale without a cell in the prefab is skipped, and the others still get
        // their amounts.
        if (!text) continue;
        // Coins show the bare number and other items a count: 500 coins read "500", three boosters
        // "x3".
        text->SetText(r.ItemID == kCoins ? std::to_string(r.ItemValue) : "x" + std::to_string(r.ItemValue));
    }
}

void MegaSaleUIPanel::RefreshPrice() {
    const auto& sale = PlayerDataHub::m_MegaSaleModel;
    // Clears the label when there is no sale, so no old price remains.
    if (auto* t = m_TxtPrice.get()) t->SetText(sale ? PurchaseService::GetShopLocalPrice(sale->GoogleItemId) : "");
}

void MegaSaleUIPanel::OnPurchaseCompleted(EventArgs&) { RefreshPrice(); }

void MegaSaleUIPanel::OnMegaSaleMsg(EventArgs& args) {
    // The purchase itself can end the sale; while its grant is under way that message must not
    // close the panel.
    if (m_bGranting) return;
    // A message without a state counts as ended.
    if (args.GetOr<MegaSaleState>(0, MegaSaleState::Em_Ended) == MegaSaleState::Em_Ended) CloseWhenIdle();
}

void MegaSaleUIPanel::OnBuyClick() {
    const auto& sale = PlayerDataHub::m_MegaSaleModel;
    // The sale may have ended since the panel was drawn, so it is checked again at the click.
    if (!sale || m_bGranting || m_bClosing || !PlayerDataHub::IsMegaSaleRunning()) return;
    // The sale is no row of the shop table, so one is put together here: the open level serves as
    // its id and the items are written as a JSON array. Nothing is granted at this point.
    ShopItemRow row;
    row.Id = sale->OpenLevel;
    row.Sku = sale->GoogleItemId;
    row.Price = PurchaseService::GetShopLocalPrice(sale->GoogleItemId);
    row.Reward = JsonListWrapper::ToJsonArray(sale->ItemGroup);
    row.ShopName = "megasale";
    PurchaseMgr::Instance().BuyProductID(sale->GoogleItemId, nullptr, row, kOffer);
}

void MegaSaleUIPanel::HideAndClose() {
    // A call during the show or hide animation is dropped, not queued.
    if (m_bIsPlaying || m_bClosing) return;
    m_bClosing = true;
    engine::Ref<MegaSaleUIPanel> self = this;
    DoHide(m_Frame.get(), [self] {
        MegaSaleUIPanel* p = self.get();
        if (!p) return;
        // Taken out of the panel before ClosePanel, so it can still be called afterwards.
        std::function<void()> callback = std::move(p->m_onClickCallBack);
        p->ClosePanel();
        if (callback) callback();
    });
}

}  // namespace game
