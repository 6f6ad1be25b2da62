/*
 * Shows the player's pass progress and plays out the experience still waiting to be added. Opening
 * leads to RefreshPassPanel, which locks input, builds the rows and starts PlayPassExpAnimation;
 * that method runs again from its tween's completion until no step is left, then hands over to
 * ShowLineAnimation, which moves the mark and unlocks. The progress itself lives in PlayerDataHub,
 * while m_nCurrentLevel holds the level the list still marks, and a difference between the two
 * means the line has to move.
 */
#include "game/rewards/PassCheckUIPanel.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/JsonListWrapper.h"
#include "game/rewards/PassCheckItem.h"
#include "game/rewards/PassPurchase.h"
#include "game/rewards/PopupSteps.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

namespace {
constexpr const char* kName = "PassCheckUIPanel";

PassCheckData& Pass() {
    if (!PlayerDataHub::m_PassCheckData) PlayerDataHub::m_PassCheckData.emplace();
    return *PlayerDataHub::m_PassCheckData;
}

int32_t RowCount() {
    return PlayerDataHub::m_PassCheckModel
               ? static_cast<int32_t>(PlayerDataHub::m_PassCheckModel->passLevelConfig.size())
               : 0;
}

const PassLevelConfig* Row(int32_t level) { return PlayerDataHub::GetPassLevelConfig(level); }

// The experience a row needs; 0 (logged once) for a row that cannot be reached.
int32_t Needed(const PassLevelConfig& row) {
    // Callers read 0 as "no next level", which also keeps it from becoming the divisor of the
    // bar's fill.
    if (row.exp > 0) return row.exp;
    engine::WarnOnce(
        engine::Format("PassCheck exp {0}", row.level),
        engine::Format("{0}: pass level {1} needs {2} experience; shown as the last", kName, row.level, row.exp));
    return 0;
}

// A null root is accepted: when ImgBg is missing, each lookup warns and gives an empty reference
// instead of dereferencing null.
template <class T> engine::Ref<T> PartUnder(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}
}  // namespace

void PassCheckUIPanel::OnPanelInit() {
    // The listeners below are added without removing earlier ones, so a second run would make one
    // tap or message act twice.
    if (m_bInited) return;
    m_bInited = true;
    ImgBg = popup_steps::Place(this, kName, "Panel/ImgBg");
    engine::Transform* bg = ImgBg.get();
    TxtTitle = PartUnder<engine::Text>(bg, "TopArea/TxtTitle");
    BtnClose = PartUnder<engine::Button>(bg, "TopArea/BtnClose");
    BtnTip = PartUnder<engine::Button>(bg, "TopArea/BtnTip");
    ImgFill = PartUnder<engine::Image>(bg, "TopArea/ImgProgress/ImgFill");
    TxtFill = PartUnder<engine::Text>(bg, "TopArea/ImgProgress/TxtFill");
    TxtLevel = PartUnder<engine::Text>(bg, "TopArea/ImgProgress/ImgLevel/TxtLevel");
    TxtFree = PartUnder<engine::Text>(bg, "MidArea/ImgTagFree/Text");
    TxtMoney = PartUnder<engine::Text>(bg, "MidArea/ImgTagMoney/Text");
    m_LoopListView = PartUnder<RecyclingListView>(bg, "MidArea/ScrowViewRoot/ScrollView");
    m_ScrollRect = PartUnder<engine::ScrollRect>(bg, "MidArea/ScrowViewRoot/ScrollView");
    ButBuy = PartUnder<engine::Button>(bg, "DownArea/ButBuy");
    TxtTime = PartUnder<engine::Text>(bg, "DownArea/ImgTime/TxtTime");
    ImgGot = engine::Ref<engine::Transform>(bg ? bg->Find("DownArea/ImgGot") : nullptr);
    ChildPrefab = popup_steps::Place(this, kName, "ChildPrefab");
    if (ChildPrefab) ChildPrefab->gameObject()->SetActive(false);
    const auto bind = [this](engine::Button* button, void (PassCheckUIPanel::*step)()) {
        if (!button) return;
        button->onClick().AddListener([ref = engine::Ref<PassCheckUIPanel>(this), step] {
            if (ref) (ref.get()->*step)();
        });
    };
    bind(BtnClose.get(), &PassCheckUIPanel::OnCloseClick);
    bind(BtnTip.get(), &PassCheckUIPanel::OnTipClick);
    bind(ButBuy.get(), &PassCheckUIPanel::OnBuyClick);
    GameEventBus::Instance().AddListener(DataEventNames::PassCheckMsg,
                                         GameEventHandler::Bind(this, &PassCheckUIPanel::OnPassCheckMsg));
}

void PassCheckUIPanel::OnDestroy() {
    GameEventBus::Instance().RemoveListener(DataEventNames::PassCheckMsg,
                                            GameEventHandler::Bind(this, &PassCheckUIPanel::OnPassCheckMsg));
    BasePanel::OnDestroy();
}

void PassCheckUIPanel::OnPanelStart(engine::Transform*) {
    DoShow(ImgBg.get(), nullptr);
    RefreshPassPanel();
}

// The flag makes the buy, tip and close handlers return early and keeps a season message from
// closing the panel. Each branch of the animation chain therefore has to end in a call with false,
// or the panel stays locked.
void PassCheckUIPanel::SetExpAniPlaying(bool on) {
    bIsExpAniPlaying = on;
    if (m_LoopListView) m_LoopListView->SetDragEnabled(!on);
}

void PassCheckUIPanel::RefreshPassPanel() {
    SetExpAniPlaying(true);
    PassCheckData& pass = Pass();
    const int32_t rows = RowCount();
    // Valid levels run from 0 to rows - 1: with 30 rows, 29 passes and 30 is logged. The stored
    // level is left unchanged, and with no rows just a negative one is reported.
    if (pass.m_nExpLevel < 0 || (rows > 0 && pass.m_nExpLevel >= rows)) {
        engine::Log::Warning(engine::Format("{0}: pass level {1} is outside the {2} rows; shown as the last", kName,
                                            pass.m_nExpLevel, rows));
    }
    // Taken before waiting experience is added, so it stays at the old level while the steps raise
    // m_nExpLevel; ShowLineAnimation compares the two.
    m_nCurrentLevel = pass.m_nExpLevel;
    PlayerDataHub::NotifyPassCheckState();
    RefreshPassHeader();
    if (RecyclingListView* list = m_LoopListView.get()) {
        // The callback reads the model on each call instead of capturing rows. Its index is a
        // position in passLevelConfig, and the panel also passes levels as list indexes, so level
        // n has to stand at position n.
        list->InitListView(rows, [](RecyclingListView* view, int index) -> RecyclingListViewItem* {
            const PassLevelConfig* row =
                PlayerDataHub::m_PassCheckModel && index >= 0 && index < RowCount()
                    ? &PlayerDataHub::m_PassCheckModel->passLevelConfig[static_cast<size_t>(index)]
                    : nullptr;
            if (!row) return nullptr;
            RecyclingListViewItem* item = view->NewListViewItem(szTemplate);
            auto* passItem = dynamic_cast<PassCheckItem*>(item);
            if (!passItem) return nullptr;
            passItem->InitPassCheckItem(*row);
            return passItem;
        });
    }
    // Moves to the old level without the snap animation, after the list is built, so that its row
    // is on show when ShowLineAnimation looks for it.
    ScrollToLevel(m_nCurrentLevel, false);
    PlayPassExpAnimation();
    RefreshBuyState();
}

void PassCheckUIPanel::RefreshPassHeader() {
    const PassCheckData& pass = Pass();
    // The bar counts towards the next row, not the reached one. At level 3 with 20 experience and
    // a row 4 that needs 50, the text is 20/50, the fill 0.4 and the level shown 4.
    const PassLevelConfig* next = Row(pass.m_nExpLevel + 1);
    const int32_t need = next ? Needed(*next) : 0;
    if (!next || need <= 0) {
        if (TxtFill) TxtFill->SetText(engine::Format("{0}/{1}", "Max", "Max"));
        if (ImgFill) ImgFill->SetFillAmount(1);
        if (TxtLevel) TxtLevel->SetText("Max");
        return;
    }
    if (TxtFill) TxtFill->SetText(engine::Format("{0}/{1}", pass.m_nExp, need));
    if (ImgFill) ImgFill->SetFillAmount(static_cast<float>(pass.m_nExp) / static_cast<float>(need));
    if (TxtLevel) TxtLevel->SetText(std::to_string(next->level));
}

void PassCheckUIPanel::PlayPassExpAnimation() {
    PassCheckData& pass = Pass();
    const PassLevelConfig* next = Row(pass.m_nExpLevel + 1);
    const int32_t need = next ? Needed(*next) : 0;
    const int32_t wait = pass.m_nWaitToAddExp;
    // The steps end when nothing waits, the reached row is missing, the last level is reached or
    // the next row has no usable need. In the last three cases any waiting experience stays in the
    // data.
    if (wait <= 0 || !Row(pass.m_nExpLevel) || PlayerDataHub::IsPassMaxLevel(pass.m_nExpLevel) || need <= 0) {
        ShowLineAnimation(pass.m_nExpLevel);
        return;
    }
    // A step stops at the next level at the latest. With 30 experience, 100 waiting and 50 needed,
    // add is 20: the level rises, experience restarts at 0 and 80 stay waiting. If the following
    // row needs 100, the next step adds those 80 and ends at 80/100.
    const int32_t add = pass.m_nExp + wait < need ? wait : need - pass.m_nExp;
    const float from = static_cast<float>(pass.m_nExp);
    engine::Ref<PassCheckUIPanel> self(this);
    engine::Tweens::Value(
        from, from + static_cast<float>(add), kExpStepSeconds,
        [self, need](float value) {
            if (!self) return;
            if (self->ImgFill) self->ImgFill->SetFillAmount(value / static_cast<float>(need));
            if (self->TxtFill)
                self->TxtFill->SetText(engine::Format("{0}/{1}", static_cast<int64_t>(std::floor(value + 1)), need));
        })
        .SetLink(this)
        .OnComplete([self, add, need] {
            if (!self) return;
            PassCheckData& p = Pass();
            // The data changes only when a step has finished, and is saved before the next one
            // begins, so a tween cut short leaves its share in m_nWaitToAddExp.
            p.m_nWaitToAddExp -= add;
            p.m_nExp += add;
            if (p.m_nExp >= need) {
                p.m_nExp = 0;
                p.m_nExpLevel += 1;
                ++self->levelUps;
                engine::Transform* at = self->TxtFill ? self->TxtFill->transform()->parent() : nullptr;
                if (at) UIEffectSpawner::Spawn(szLevelUpEffect, at, {}, 1);
            }
            PlayerDataHub::SavePassCheckData();
            self->RefreshPassHeader();
            self->PlayPassExpAnimation();
        });
}

void PassCheckUIPanel::ShowLineAnimation(int32_t target) {
    RecyclingListView* list = m_LoopListView.get();
    auto* leaving = list ? dynamic_cast<PassCheckItem*>(list->GetShownItemByItemIndex(m_nCurrentLevel)) : nullptr;
    if (target == m_nCurrentLevel || !leaving) {
        // A level change whose row is out of view still moves the mark.
        m_nCurrentLevel = target;
        if (list) list->RefreshAllShownItem();
        SetExpAniPlaying(false);
        return;
    }
    engine::Ref<PassCheckUIPanel> self(this);
    // Three stages follow, each started by the one before: the old row's line leaves, the list
    // scrolls, the new row's line arrives. Each callback checks self, since the panel can be gone
    // by then.
    leaving->ShowLineLockAnimation(false, [self, target] {
        if (!self) return;
        self->ScrollToLevel(target, true, [self, target] {
            if (!self) return;
            self->m_nCurrentLevel = target;
            RecyclingListView* l = self->m_LoopListView.get();
            auto* arriving = l ? dynamic_cast<PassCheckItem*>(l->GetShownItemByItemIndex(target)) : nullptr;
            if (!arriving) {
                self->SetExpAniPlaying(false);
                return;
            }
            arriving->ShowLineLockAnimation(true, [self] {
                if (!self) return;
                // The number differs by cause: 1 after the line has arrived, 2 after a purchase.
                GameEventBus::Instance().Send(DataEventNames::UpdatePassCheckItems, int32_t{1});
                self->SetExpAniPlaying(false);
            });
        });
    });
}

void PassCheckUIPanel::ScrollToLevel(int32_t level, bool snap, std::function<void()> done) {
    RecyclingListView* list = m_LoopListView.get();
    // done runs even without a list, so the chain waiting on it goes on and can release the lock.
    if (!list) {
        if (done) done();
        return;
    }
    // The row stands fYOffset below the top of the view.
    if (snap) list->SnapToItemIndex(level, -fYOffset, kSnapSpeed, std::move(done));
    else {
        list->MovePanelToItemIndex(level, -fYOffset);
        if (done) done();
    }
}

void PassCheckUIPanel::RefreshBuyState() {
    const bool bought = Pass().m_bBought;
    popup_steps::SetShown(ButBuy.get(), !bought);
    if (ImgGot) ImgGot->gameObject()->SetActive(bought);
}

// Works without a model or a price hook: the fields fall back to 0 or empty text, and OnBuyClick
// refuses a row whose Sku is empty. With periods at 7, ShopName is PassCheck_7.
ShopItemRow PassCheckUIPanel::BuildShopRow() {
    ShopItemRow row;
    const auto& model = PlayerDataHub::m_PassCheckModel;
    row.Id = model ? model->periods : 0;
    row.Sku = model ? model->sku : std::string();
    auto& hooks = PassPurchaseHooks::Get();
    row.Price = hooks.localPrice ? hooks.localPrice(row.Sku) : std::string();
    row.ShopName = engine::Format("PassCheck_{0}", row.Id);
    row.Reward = JsonListWrapper::ToJsonArray(std::vector<RewardItem>{});
    return row;
}

void PassCheckUIPanel::OnBuyClick() {
    if (bIsExpAniPlaying) return;
    engine::Log::Info("BuyClick");
    ShopItemRow row = BuildShopRow();
    auto& hooks = PassPurchaseHooks::Get();
    if (row.Sku.empty() || !hooks.buy) {
        engine::Log::Error(engine::Format("{0}: no product or no purchase front; nothing bought", kName));
        return;
    }
    // Copied because the same call moves row: the order in which arguments are evaluated is not
    // fixed, so row.Sku could already be moved from.
    const std::string sku = row.Sku;
    // The grant marks the pass itself: this only redraws an open panel.
    hooks.buy(
        sku,
        [self = engine::Ref<PassCheckUIPanel>(this)] {
            // Runs before the panel check, so a purchase that succeeds after the panel is gone is
            // still recorded.
            PlayerDataHub::MarkPassCheckBought();
            if (!self) return;
            self->RefreshBuyState();
            GameEventBus::Instance().Send(DataEventNames::UpdatePassCheckItems, int32_t{2});
        },
        std::move(row));
}

void PassCheckUIPanel::OnTipClick() {
    if (bIsExpAniPlaying) return;
    engine::Log::Info("TipClick");
}

void PassCheckUIPanel::OnCloseClick() {
    if (bIsExpAniPlaying) return;
    Close();
}

void PassCheckUIPanel::Close() {
    // The close button and a season message can both lead here; the flag lets hiding start once.
    if (m_bClosed) return;
    m_bClosed = true;
    DoHide(ImgBg.get(), [self = engine::Ref<PassCheckUIPanel>(this)] {
        if (self) self->ClosePanel();
    });
}

void PassCheckUIPanel::OnPassCheckMsg(EventArgs& args) {
    // A message without a status counts as ended. Argument 1 holds the seconds left, read as 0
    // when absent.
    const auto state = static_cast<PassCheckStatus>(args.GetOr<PassCheckStatus>(0, PassCheckStatus::Em_Ended));
    if (state != PassCheckStatus::Em_Going) {
        // While an animation runs the panel stays open and this message is dropped; a later one
        // can close it.
        if (!bIsExpAniPlaying && isShown()) Close();
        return;
    }
    if (TxtTime) TxtTime->SetText(FormatUtils::FormatSecondsText(args.GetOr<int32_t>(1, 0)));
}

}  // namespace game
