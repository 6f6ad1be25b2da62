/*
 * Builds and redraws a bar counter for one item and another for energy, working entirely from
 * child widgets found by path and from bus events. Each node's set-up finds its children,
 * subscribes, and then asks the matching store to broadcast, so the first state arrives through
 * the same handlers as later changes. A handler picks between a number and a countdown, and
 * ShowTimeText picks the label that fits the time. Widgets that are absent are skipped rather than
 * required. The subscriptions made at set-up last until OnDestroy removes them.
 */
#include "game/rewards/ItemNode.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ShopPopup.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr const char* kCoinEffect = "Effect/perfab/ParticleEffects/JinB_glwo_UI";
constexpr const char* kEnergyEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";
constexpr const char* kHomePanel = "MainHomeUIPanel";
constexpr const char* kRankPanel = "RankUIPanel";
constexpr int32_t kMenuShopPage = 0;

// A bad path and a missing component both give an empty Ref, so users of these fields test them
// before drawing.
template <class T> engine::Ref<T> Child(engine::Component* self, const char* path) {
    engine::Transform* t = self->transform()->Find(path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// Accepts null, which lets the drawing code pass optional widgets straight from their Refs.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// With nativeSize false the widget keeps the size it has in the layout; with true it takes the
// size of the new sprite.
void SetIcon(engine::Image* icon, const std::string& name, bool nativeSize) {
    if (!icon) return;
    icon->SetSprite(ItemIconAtlas::GetItemSpritePath(name));
    if (nativeSize) icon->SetNativeSize();
}

// A click action on the button of the transform (replacing any earlier one).
void OnTap(engine::Transform* t, std::function<void()> action) {
    auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(action));
}
}  // namespace

void ShowTimeText(engine::Text* shortText, engine::Text* longText, int32_t seconds) {
    const std::string text = FormatUtils::FormatDuration(seconds);
    // The length of the formatted text decides, not the number of seconds: a five-character text
    // such as "59:59" goes to the short label, a seven-character one such as "1:00:00" to the long
    // one.
    engine::Text* shown = text.size() < 6 ? shortText : longText;
    engine::Text* hidden = shown == shortText ? longText : shortText;
    if (shown) {
        shown->SetText(text);
        SetShown(shown, true);
    }
    // Runs even when the chosen label is missing, so the other one can't stay up with an outdated
    // time.
    SetShown(hidden, false);
}

// --- ItemNode ------------------------------------------------------------------

void ItemNode::InitItemNode(const BasePanel::Args& args) {
    m_strFromType = TransformUIHelper::GetArg<std::string>(&args, 0, std::string());
    m_nItemID = TransformUIHelper::GetArg<int32_t>(&args, 1, 0);
    m_ImgIcon = Child<engine::Image>(this, "Image");
    m_TxtNum = Child<engine::Text>(this, "TxtNum");
    m_TxtTimeShort = Child<engine::Text>(this, "TxtTimeShort");
    m_TxtTimeLong = Child<engine::Text>(this, "TxtTimeLong");
    m_ButtonAdd = transform()->Find("ButtonAdd");
    if (engine::Transform* add = m_ButtonAdd.get()) {
        add->gameObject()->SetActive(false);
        // Remembered beyond set-up because OnCoinItemClaim consults it before it touches the
        // button. It stays false when the node has no ButtonAdd child.
        m_IsButtonAddShow = m_strFromType == kHomePanel || m_strFromType == kRankPanel;
        add->gameObject()->SetActive(m_IsButtonAddShow);
        if (m_strFromType == kHomePanel) {
            // The open menu switches to its shop page through its own request listener.
            OnTap(add, [] { GameEventBus::Instance().Send(DataEventNames::ChangeMainTab, kMenuShopPage); });
        } else if (m_strFromType == kRankPanel) {
            // The panel name is copied into the action, so the tap doesn't read the node's field.
            OnTap(add, [from = m_strFromType] { OpenShopPopup(from); });
        }
    }
    // Without a store or a record the node starts at a count of 0 and no time, which Show draws as
    // "0".
    const TimedItemData* item = ItemManager::bCheckExist() ? ItemManager::Instance().GetItemData(m_nItemID) : nullptr;
    // This direct draw is needed as well as the broadcast below, because the store sends nothing
    // for an id without a record.
    Show(item ? item->Num : 0, item ? item->ExpireCD : 0);
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::ItemChange, GameEventHandler::Bind(this, &ItemNode::OnItemChange));
    bus.AddListener(DataEventNames::CoinItemClaim, GameEventHandler::Bind(this, &ItemNode::OnCoinItemClaim));
    // Must follow AddListener, or this node would miss the event it asks for.
    if (ItemManager::bCheckExist()) ItemManager::Instance().BroadCastItemMsg(m_nItemID);
}

// Remaining time wins over the count: with count 5 and 90 seconds only the countdown is visible,
// with count 5 and 0 seconds only "5". Each branch hides the widgets of the other, so the node can
// switch either way at any event.
void ItemNode::Show(int32_t count, int32_t seconds) {
    // The mapped id names the icon in both modes. If the mapping gives 7 and true, the sprite is
    // "7_1" while time runs and "7" once it has ended.
    const auto [timed, id] = SkillItemIds::MapToTimedItem(m_nItemID);
    if (seconds < 1) {
        SetIcon(m_ImgIcon.get(), std::to_string(id), false);
        SetShown(m_TxtTimeShort.get(), false);
        SetShown(m_TxtTimeLong.get(), false);
        if (engine::Text* num = m_TxtNum.get()) {
            num->SetText(std::to_string(count));
            SetShown(num, true);
        }
        return;
    }
    SetIcon(m_ImgIcon.get(), std::to_string(id) + (timed ? "_1" : ""), false);
    ShowTimeText(m_TxtTimeShort.get(), m_TxtTimeLong.get(), seconds);
    SetShown(m_TxtNum.get(), false);
}

// The event goes out for other items too, so the id has to match; an event that carries no item
// record is dropped before Get is called.
void ItemNode::OnItemChange(EventArgs& args) {
    if (!args.Is<TimedItemData>(0)) return;
    const TimedItemData& item = args.Get<TimedItemData>(0);
    if (item.ItemId == m_nItemID) Show(item.Num, item.ExpireCD);
}

// Argument 0 is the item id and argument 1 the wanted visibility of the add button, hidden when it
// is missing. A node that is inactive in the hierarchy ignores the event as a whole, so its button
// keeps its state too.
void ItemNode::OnCoinItemClaim(EventArgs& args) {
    if (args.GetOr<int32_t>(0, 0) != m_nItemID || !gameObject()->activeInHierarchy()) return;
    // The flag keeps a claim from revealing the button on a panel where InitItemNode gave it no
    // action.
    if (m_IsButtonAddShow && m_ButtonAdd) m_ButtonAdd->gameObject()->SetActive(args.GetOr<bool>(1, false));
    PlayAddCacheAni();
}

void ItemNode::PlayAddCacheAni() {
    engine::Image* icon = m_ImgIcon.get();
    if (!icon) return;
    UIHelper::PunchWithEffect(icon->transform(), kCoinEffect, transform(), icon->transform()->position());
}

// Falls back to the node's own position when there is no icon, so the caller gets a usable point
// in either case.
engine::Vector3 ItemNode::m_vecIconPosition() const {
    return m_ImgIcon ? m_ImgIcon->transform()->position() : transform()->position();
}

// The handlers are bound to the same object and methods as in InitItemNode; left on the bus, they
// would point at a destroyed node.
void ItemNode::OnDestroy() {
    auto& bus = GameEventBus::Instance();
    bus.RemoveListener(DataEventNames::ItemChange, GameEventHandler::Bind(this, &ItemNode::OnItemChange));
    bus.RemoveListener(DataEventNames::CoinItemClaim, GameEventHandler::Bind(this, &ItemNode::OnCoinItemClaim));
}

// --- EnergyNode ----------------------------------------------------------------

void EnergyNode::Init(const std::string& fromPanel) {
    m_strFromType = fromPanel;
    m_ImgEnergyIcon = Child<engine::Image>(this, "ImgIcon");
    m_TxtEnergyNum = Child<engine::Text>(this, "TxtNum");
    m_TxtEnergyShort = Child<engine::Text>(this, "TxtTimeShort");
    m_TxtEnergyLong = Child<engine::Text>(this, "TxtTimeLong");
    m_TxtEnegyFull = Child<engine::Text>(this, "TxtFull");
    m_BtnAdd = transform()->Find("BtnAdd");
    if (engine::Transform* add = m_BtnAdd.get()) {
        const bool shown = fromPanel == kHomePanel || fromPanel == kRankPanel;
        add->gameObject()->SetActive(shown);
        // The button has an action only on the two known panels, so the value passed on is 2 for
        // the home panel and otherwise 3, meaning the rank panel.
        if (shown) OnTap(add, [from = fromPanel == kHomePanel ? 2 : 3] { BuyEnergyUIPanel::Open(from); });
    }
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::EnergyVip, GameEventHandler::Bind(this, &EnergyNode::OnEnergyVip));
    bus.AddListener(DataEventNames::EnergyRecovery, GameEventHandler::Bind(this, &EnergyNode::OnEnergyRecovery));
    bus.AddListener(DataEventNames::EnergyClaim, GameEventHandler::Bind(this, &EnergyNode::OnEnergyClaim));
    // Unlike ItemNode, nothing is drawn directly here: the counter waits for this broadcast or a
    // later event, so the three listeners must already be in place.
    if (EnergyManager::bCheckExist()) EnergyManager::Instance().BroadcastMsg();
}

// Argument 0 is the energy and argument 1 the seconds shown as the countdown. This handler also
// brings back the number that OnEnergyVip hides, so the counter returns to normal when unlimited
// energy ends.
void EnergyNode::OnEnergyRecovery(EventArgs& args) {
    const int32_t energy = args.GetOr<int32_t>(0, 0);
    SetIcon(m_ImgEnergyIcon.get(), std::to_string(SkillItemIds::Item_Energy), true);
    ShowTimeText(m_TxtEnergyShort.get(), m_TxtEnergyLong.get(), args.GetOr<int32_t>(1, 0));
    if (engine::Text* num = m_TxtEnergyNum.get()) {
        num->SetText(std::to_string(energy));
        SetShown(num, true);
    }
    const int32_t max = EnergyManager::Instance().m_EnergyModel().MaxEnergy;
    // Energy above the maximum counts as full as well: with a maximum of 5, both 5 and 7 show the
    // full label, while 4 leaves the countdown up.
    const bool full = energy >= max;
    if (full) {
        // Has to come after ShowTimeText, which has just switched one of these two labels on.
        SetShown(m_TxtEnergyShort.get(), false);
        SetShown(m_TxtEnergyLong.get(), false);
    }
    SetShown(m_TxtEnegyFull.get(), full);
    if (m_BtnAdd) m_BtnAdd->gameObject()->SetActive(!full);
}

// Argument 0 is the seconds left. The number, the full label and the add button are all hidden,
// since they may still be showing from an earlier OnEnergyRecovery.
void EnergyNode::OnEnergyVip(EventArgs& args) {
    SetIcon(m_ImgEnergyIcon.get(), std::to_string(SkillItemIds::Item_Enegy_Endless), true);
    SetShown(m_TxtEnergyNum.get(), false);
    ShowTimeText(m_TxtEnergyShort.get(), m_TxtEnergyLong.get(), args.GetOr<int32_t>(0, 0));
    SetShown(m_TxtEnegyFull.get(), false);
    if (m_BtnAdd) m_BtnAdd->gameObject()->SetActive(false);
}

// The arguments aren't used; a claim only triggers the effect, and only on a counter that is
// active in the hierarchy.
void EnergyNode::OnEnergyClaim(EventArgs& args) {
    if (gameObject()->activeInHierarchy()) PlayAddCacheAni();
}

void EnergyNode::PlayAddCacheAni() {
    engine::Image* icon = m_ImgEnergyIcon.get();
    if (!icon) return;
    // Passes the icon's own transform with a zero vector, where ItemNode passes the node's
    // transform with the icon's position.
    UIHelper::PunchWithEffect(icon->transform(), kEnergyEffect, icon->transform(), engine::Vector3{});
}

engine::Vector3 EnergyNode::m_vecIconPosition() const {
    return m_ImgEnergyIcon ? m_ImgEnergyIcon->transform()->position() : transform()->position();
}

// Mirrors the three subscriptions made in Init; an event added there needs its removal here.
void EnergyNode::OnDestroy() {
    auto& bus = GameEventBus::Instance();
    bus.RemoveListener(DataEventNames::EnergyVip, GameEventHandler::Bind(this, &EnergyNode::OnEnergyVip));
    bus.RemoveListener(DataEventNames::EnergyRecovery, GameEventHandler::Bind(this, &EnergyNode::OnEnergyRecovery));
    bus.RemoveListener(DataEventNames::EnergyClaim, GameEventHandler::Bind(this, &EnergyNode::OnEnergyClaim));
}

}  // namespace game
