/*
 * Sells one booster for coins. OnPanelStart reads the arguments and finds the skill row, and
 * RefreshView shows it. A buy click either pays and plays the success flight, or opens the shop
 * with a retry callback. The item is put in ItemManager's cache when paid and handed out when the
 * icon lands, after which the panel hides, closes and runs the opener's callback.
 */
#include "game/shop/BuyItemUIPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameUIPanelLink.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/shop/ShopUIPanel.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

namespace {
constexpr int32_t kCoins = 88888;
constexpr const char* kBigIconFolder = "Sprites/ResAtlas/ItemIconBig/";

template <class T> T* Child(engine::Transform* root, const std::string& path) {
    // Null when the root, the path or the component is missing, so a changed prefab leaves a field
    // empty and its users skip it.
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void BuyItemUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void BuyItemUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    m_Frame = root->Find("Frame");
    m_TxtTitle = Child<engine::Text>(root, "Frame/ImgBg/TxtTitle");
    m_ImgItemIcon = Child<engine::Image>(root, "Frame/ImgBg/ImgIcon");
    m_TxtItemNum = Child<engine::Text>(root, "Frame/ImgBg/ImgIcon/TxtNum");
    m_TxtTip = Child<engine::Text>(root, "Frame/ImgBg/TxtTip");
    m_BtnClose = root->Find("Frame/ImgBg/ExButClose");
    m_BtnCoinBuy = root->Find("Frame/ImgBg/ExButCoin");
    m_TxtItemPrice = Child<engine::Text>(root, "Frame/ImgBg/ExButCoin/TxtPrice");
    m_FlyEndPos = root->Find("Frame/ImgBg/FlyEndPos");
}

void BuyItemUIPanel::OnPanelInit() {
    // The handlers capture a Ref instead of the raw pointer and test it at the click, since the
    // panel may be gone by then.
    engine::Ref<BuyItemUIPanel> self = this;
    if (auto* b = m_BtnClose ? m_BtnClose->gameObject()->GetComponent<engine::Button>() : nullptr)
        b->onClick().AddListener([self] {
            if (auto* p = self.get()) p->OnCloseClick();
        });
    if (auto* b = m_BtnCoinBuy ? m_BtnCoinBuy->gameObject()->GetComponent<engine::Button>() : nullptr)
        b->onClick().AddListener([self] {
            if (auto* p = self.get()) p->OnCoinBuyClick();
        });
}

void BuyItemUIPanel::OnPanelStart(engine::Transform*) {
    DoShow(m_Frame.get(), nullptr);
    const int32_t itemId = TransformUIHelper::GetArg<int32_t>(args(), 0, 0);
    m_onClickCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 1, nullptr);
    // The row is returned by value and cannot signal a miss, so a scan of the table decides
    // whether the item is sold.
    m_bSold = false;
    for (const SkillConfigRow& row : *ConfigRegistry::GetSkillModel())
        if (row.ItemId == itemId) m_bSold = true;
    m_SkillModel = ConfigRegistry::GetSkillRow(itemId);
    if (!m_bSold)
        engine::Log::Warning(engine::Format("BuyItemUIPanel: no skill row for item {0}; it is not sold", itemId));
    RefreshView();
}

void BuyItemUIPanel::RefreshView() {
    // An unsold item keeps the prefab's icon, gets an empty price and loses its buy button, so the
    // panel can only be closed.
    if (auto* icon = m_ImgItemIcon.get(); icon && m_bSold)
        icon->SetSprite(kBigIconFolder + std::to_string(m_SkillModel.ItemId));
    if (auto* t = m_TxtTitle.get()) t->SetText(engine::Localization::GetTranslation(m_SkillModel.Name));
    if (auto* t = m_TxtTip.get()) t->SetText(engine::Localization::GetTranslation(m_SkillModel.Desc));
    if (auto* t = m_TxtItemNum.get()) t->SetText("x" + std::to_string(m_SkillModel.Num));
    if (auto* t = m_TxtItemPrice.get()) t->SetText(m_bSold ? std::to_string(m_SkillModel.Coin) : "");
    if (auto* b = m_BtnCoinBuy.get()) b->gameObject()->SetActive(m_bSold);
}

// Paying is adding a negative amount: a price of 50 adds -50 coins. A false result means that
// nothing was bought, and the callers then grant nothing.
bool BuyItemUIPanel::Spend() { return ItemManager::Instance().bAddItem(kCoins, -m_SkillModel.Coin, kSource); }

void BuyItemUIPanel::OnCoinBuyClick() {
    // A second click during the success flight must not charge again.
    if (m_bBoughtSuccess || !m_bSold) return;
    engine::Log::Info("OnCoinBuyClick");
    if (Spend()) {
        PlayBuySuccess();
        return;
    }
    engine::Ref<BuyItemUIPanel> self = this;
    // Passed to the shop as its second argument. The shop can outlive this panel, hence the Ref
    // test.
    std::function<void()> retry = [self] {
        if (auto* p = self.get()) p->RetryCoinBuy();
    };
    PanelMgr::Instance().ShowPop<ShopUIPanel>({std::string(kShopSource), retry});
}

void BuyItemUIPanel::RetryCoinBuy() {
    // Checked again because the state may have changed while the shop was open.
    if (m_bBoughtSuccess || !m_bSold) return;
    // A pack bought in the shop may have brought the booster: then nothing more is charged.
    const TimedItemData* held = ItemManager::Instance().GetItemData(m_SkillModel.ItemId);
    if (held && held->Num > 0) return;
    if (Spend()) PlayBuySuccess();
}

// Prefers the booster's skill button in the level, then the prefab's end marker, and at last the
// panel's own position, so there is always a target.
engine::Vector3 BuyItemUIPanel::FlyTarget() const {
    GameUIPanelLink* display = GameUIPanelLink::Find();
    if (engine::Transform* button = display ? display->GetSkillButByID(m_SkillModel.ItemId) : nullptr)
        return button->position();
    engine::Transform* end = m_FlyEndPos ? m_FlyEndPos->Find("Obj_ItemFlyEnd") : nullptr;
    return end ? end->position() : transform()->position();
}

void BuyItemUIPanel::PlayBuySuccess() {
    // Set before anything else: from here buy clicks, retries and close clicks are ignored until
    // the flight ends.
    m_bBoughtSuccess = true;
    ItemManager::Instance().AddCacheItemToMap(
        std::vector<RewardItem>{{m_SkillModel.ItemId, m_SkillModel.Num, kSource}});
    const engine::Vector3 target = FlyTarget();
    // The count text is a child of the icon and would otherwise fly along with it.
    if (auto* t = m_TxtItemNum.get()) t->SetText("");
    engine::Transform* icon = m_ImgItemIcon ? m_ImgItemIcon->transform() : nullptr;
    engine::Ref<BuyItemUIPanel> self = this;
    // The common end of a purchase, run when the flight is over or at once when there is nothing
    // to animate. It hides the icon, spawns the effect, hands out the cached item and closes.
    auto land = [self] {
        BuyItemUIPanel* p = self.get();
        if (!p) return;
        engine::Transform* iconNow = p->m_ImgItemIcon ? p->m_ImgItemIcon->transform() : nullptr;
        engine::Vector3 local{};
        if (iconNow) {
            local = iconNow->localPosition();
            iconNow->gameObject()->SetActive(false);
        }
        if (engine::Transform* fx = UIEffectSpawner::Spawn(kEffect, p->transform()->parent(), local, 1.4f))
            fx->SetAsLastSibling();
        ItemManager::Instance().GiveAllCacheItem();
        p->HideAndClose();
    };
    // Without an icon or a frame there is no tween whose completion could call land, so the paid
    // item is handed out directly.
    if (!icon || !m_Frame) {
        land();
        return;
    }
    // Keeps the world position while changing parent, so the icon does not jump; as last sibling
    // it is drawn above the rest of the frame.
    icon->SetParent(m_Frame.get(), true);
    icon->SetAsLastSibling();
    engine::DOPunchScale(icon, {0.8f, 0.8f, 0.8f}, 0.4f, 1, 1.0f).OnComplete([self, target, land] {
        BuyItemUIPanel* p = self.get();
        engine::Transform* i = p && p->m_ImgItemIcon ? p->m_ImgItemIcon->transform() : nullptr;
        if (!i) return;
        // Shrinking and moving run together for 0.8 seconds; only the move calls land, so it runs
        // once.
        engine::DOScale(i, 0.8f, 0.8f);
        engine::DOMove(i, target, 0.8f).SetEase(engine::Ease::InBack).OnComplete(land);
    });
}

void BuyItemUIPanel::OnCloseClick() {
    // A close click is dropped during the panel's animation and after a purchase, where land does
    // the closing.
    if (m_bIsPlaying || m_bBoughtSuccess) return;
    HideAndClose();
}

void BuyItemUIPanel::HideAndClose() {
    // Lets the hide animation start once, so the opener's callback cannot run twice.
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<BuyItemUIPanel> self = this;
    DoHide(m_Frame.get(), [self] {
        BuyItemUIPanel* p = self.get();
        if (!p) return;
        // Moved out first, because the panel's members may not be used once ClosePanel has run.
        std::function<void()> callback = std::move(p->m_onClickCallBack);
        p->ClosePanel();
        if (callback) callback();
    });
}

}  // namespace game
