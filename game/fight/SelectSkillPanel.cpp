/*
 * Lets the player choose boosters before a level and hands the choice to the fight. Init builds
 * one SkillSelectButton per child, and RefreshSelection then rebuilds the selection from
 * win-streak gifts, guide grants and owned items before drawing the buttons. The shared state is
 * m_mapSelectSkillToFight, from booster id to whether it is free; an id missing from it is not
 * chosen. Clicks and item changes update that map, and AddSelectedItemToFight copies it to
 * PlayerDataHub.
 */
#include "game/fight/SelectSkillPanel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TimedItemData.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemManager.h"
#include "game/shooter/SkillItemIds.h"
#include "game/shop/BuyItemUIPanel.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

using engine::Transform;

namespace {

// The full set of boosters, checked by AllBoostersSelected and drawn from by
// WatchAdGetRandomSkill.
constexpr int32_t kBoosters[] = {SkillItemIds::PreviewSkillItem_1, SkillItemIds::PreviewSkillItem_2,
                                 SkillItemIds::PreviewSkillItem_3, SkillItemIds::PreviewSkillItem_4};

void SetShown(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Null when the root, the path or the component is missing, so a button may lack parts and users
// test each one.
template <class T> T* Part(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Callers treat a null record as owning none.
const TimedItemData* Owned(int32_t id) { return ItemManager::Instance().GetItemData(id); }

}  // namespace

// --- SkillSelectButton ----------------------------------------------------------------------

SkillSelectButton::SkillSelectButton(SelectSkillPanel* owner, Transform* child)
    : m_SelectSkillPanel(owner), m_nSkillID(ParseSkillId(child->name())), m_Trans(child) {
    butEx = child->gameObject()->GetComponent<engine::Button>();
    ImgFrame = child->gameObject()->GetComponent<engine::Image>();
    ImgSelected = child->Find("ImgSelected");
    Lock = child->Find("Lock");
    ImgIcon = child->Find("ImgIcon");
    ImgNum = Part<engine::Image>(child, "ImgNum");
    TxtNum = Part<engine::Text>(child, "ImgNum/TxtNum");
    TxtTime = Part<engine::Text>(child, "ImgTime/TxtTime");
}

int32_t SkillSelectButton::ParseSkillId(const std::string& childName) {
    const size_t cut = childName.rfind('_');
    // The id is the text after the last underscore, so "Skill_Item_7" gives 7; a name without an
    // underscore is parsed whole. Text that is no number gives 0, which is also what marks a
    // missing id.
    const std::string tail = cut == std::string::npos ? childName : childName.substr(cut + 1);
    const int id = FormatUtils::ParseIntOr(std::string_view(tail), 0);
    if (id == 0) engine::Log::Warning("SelectSkillPanel: button \"" + childName + "\" has no item id; it stays locked");
    return id;
}

// --- SelectSkillPanel ---------------------------------------------------------------------------

void SelectSkillPanel::Init(int32_t level, int32_t winInRow) {
    // Level and streak are stored first because RefreshSelection reads both.
    m_nLevel = level;
    m_nWinInRow = winInRow;
    // This destroys the old entries, whose addresses are the keys of m_mapItemChange;
    // RefreshSelection below clears that map before filling it with the new ones.
    m_listSkillBut.clear();
    for (int i = 0; i < transform()->childCount(); ++i)
        m_listSkillBut.push_back(std::make_unique<SkillSelectButton>(this, transform()->GetChild(i)));
    RefreshSelection();
    AddOrRemoveMsg(true);
}

void SelectSkillPanel::AddOrRemoveMsg(bool add) {
    // Repeated calls with the same value change nothing, so a second Init does not register the
    // handler twice.
    if (add == m_listening) return;
    m_listening = add;
    GameEventBus::Instance().SetListener(DataEventNames::ItemChange,
                                         GameEventHandler::Bind(this, &SelectSkillPanel::OnSkillItemChange), add);
}

void SelectSkillPanel::OnDestroy() {
    // The handler is bound to this panel, so it has to leave the bus before the panel goes.
    AddOrRemoveMsg(false);
    Component::OnDestroy();
}

void SelectSkillPanel::SelectFree(int32_t id) {
    // The first entry stays when an id is already present; a duplicate is reported and changes
    // nothing.
    if (!m_mapSelectSkillToFight.emplace(id, true).second)
        engine::Log::Warning(
            engine::Format("SelectSkillPanel: booster {0} is given twice by the win streak; once taken", id));
}

void SelectSkillPanel::RefreshSelection() {
    // The guide grant below can change the item counts, and the change handler calls back into
    // this method. The flag stops such a nested run from clearing the maps halfway through.
    if (m_refreshing) return;
    m_refreshing = true;
    m_mapSelectSkillToFight.clear();
    m_mapItemChange.clear();
    PlayerDataHub::ClearSelectedFightItems();
    // The order matters: streak gifts come first so they stay free, and guide grants come before
    // the automatic selection so that it sees the new items.
    if (m_nWinInRow > 0)
        for (int32_t id : PlayerDataHub::GetWinInRowRewards()) SelectFree(id);
    GiveGuideItems();
    AutoSelectPreviewItems();
    for (auto& b : m_listSkillBut) InitButton(*b);
    m_refreshing = false;
}

void SelectSkillPanel::GiveGuideItems() {
    auto rows = ConfigRegistry::GetGuidanceModel();
    if (!rows) return;
    LocalSaveStore& store = LocalSaveStore::Instance();
    for (const GuidanceConfigRow& row : *rows) {
        if (row.Level != m_nLevel || row.PanelName != kGuidePanel || row.Detail.empty()) continue;
        // Only the first detail entry of a guide row is looked at, and it must be one of the first
        // two boosters.
        const int32_t id = row.Detail.front().Id;
        if (id != SkillItemIds::PreviewSkillItem_1 && id != SkillItemIds::PreviewSkillItem_2) continue;
        if (PlayerDataHub::IsGuidanceDone(row.ID)) continue;
        // Once per guide: a redraw, a reopened preview or a restart gives nothing more.
        const std::string key = kGuideGrantKey + std::to_string(row.ID);
        if (store.Get<bool>(key, false)) continue;
        // The mark is stored only after the add succeeded, so a failed grant is tried again at the
        // next refresh.
        if (ItemManager::Instance().bAddItem(id, 3, kGuideSource)) store.Set<bool>(key, true);
    }
}

void SelectSkillPanel::AutoSelectPreviewItems() {
    for (int32_t id : {SkillItemIds::PreviewSkillItem_1, SkillItemIds::PreviewSkillItem_2}) {
        // Boosters already given by the streak keep their free entry, and locked ones are not
        // selected here.
        if (m_mapSelectSkillToFight.count(id) || !PlayerDataHub::IsSkillUnlocked(id)) continue;
        const TimedItemData* r = Owned(id);
        if (!r) continue;
        // A running countdown selects the booster as free whatever the saved choice says.
        // Otherwise it needs both the saved choice and at least one in stock, and counts as not
        // free.
        if (r->HasExpireCountdown()) m_mapSelectSkillToFight[id] = true;
        else if (PlayerDataHub::IsPreviewItemSelected(id) && r->Num > 0) m_mapSelectSkillToFight[id] = false;
    }
}

void SelectSkillPanel::InitButton(SkillSelectButton& b) {
    const int32_t n = b.m_nSkillID;
    if (auto* icon = b.ImgIcon ? b.ImgIcon->gameObject()->GetComponent<engine::Image>() : nullptr)
        icon->SetSprite(ItemIconAtlas::GetItemSpritePath(n));
    const TimedItemData* r = Owned(n);
    // Remembers the count this button was drawn with; OnSkillItemChange compares later records
    // against it.
    m_mapItemChange[&b] = r ? r->Num : 0;
    // The badge is the time text's parent, so it is hidden or shown as a whole.
    Transform* timeBadge = b.TxtTime ? b.TxtTime->transform()->parent() : nullptr;
    // Selection is tested before the unlock, so a streak gift shows as chosen even if its booster
    // is still locked.
    if (m_mapSelectSkillToFight.count(n)) {
        SetShown(b.Lock.get(), false);
        SetShown(b.ImgIcon.get(), true);
        if (b.ImgFrame) b.ImgFrame->SetSprite(engine::Format(PathFormat, kFrameSelected));
        SetShown(b.ImgNum.get(), false);
        SetShown(b.ImgSelected.get(), true);
        if (r && r->HasExpireCountdown()) {
            // A timed booster shows its remaining time in place of the selected mark.
            SetShown(b.ImgSelected.get(), false);
            SetShown(timeBadge, true);
            if (b.TxtTime) b.TxtTime->SetText(FormatUtils::FormatSecondsText(r->ExpireCD));
        } else {
            SetShown(timeBadge, false);
        }
    } else if (PlayerDataHub::IsSkillUnlocked(n)) {
        SetShown(b.Lock.get(), false);
        SetShown(b.ImgIcon.get(), true);
        if (b.ImgFrame) b.ImgFrame->SetSprite(engine::Format(PathFormat, kFrameIdle));
        if (b.TxtNum) b.TxtNum->SetText(std::to_string(r ? r->Num : 0));
        SetShown(b.ImgNum.get(), true);
        SetShown(b.ImgSelected.get(), false);
        SetShown(timeBadge, false);
    } else {
        SetShown(b.Lock.get(), true);
        SetShown(b.ImgIcon.get(), false);
        SetShown(b.ImgSelected.get(), false);
        SetShown(b.ImgNum.get(), false);
        SetShown(timeBadge, false);
    }
    if (engine::Button* button = b.butEx.get()) {
        // This method runs again at every redraw, so the former listener is removed first.
        button->onClick().RemoveAllListeners();
        engine::Ref<SelectSkillPanel> self(this);
        // The pointer serves only as a key and is never followed: the click looks for it among the
        // current buttons, and after a rebuild by Init a key that matches none does nothing.
        const SkillSelectButton* key = &b;
        button->onClick().AddListener([self, key] {
            SelectSkillPanel* me = self.get();
            if (!me) return;
            for (auto& candidate : me->m_listSkillBut)
                if (candidate.get() == key) {
                    me->OnSelectButtonClick(*candidate);
                    return;
                }
        });
    }
}

void SelectSkillPanel::OnSelectButtonClick(SkillSelectButton& b) {
    const int32_t n = b.m_nSkillID;
    if (!PlayerDataHub::IsSkillUnlocked(n)) return;
    // A second click on a chosen booster takes it back, and the saved choice is cleared too so
    // that a refresh does not select it again.
    if (auto it = m_mapSelectSkillToFight.find(n); it != m_mapSelectSkillToFight.end()) {
        if (it->second) return;  // a free booster stays chosen
        PlayerDataHub::SetSkillSelected(n, false);
        m_mapSelectSkillToFight.erase(it);
    } else {
        const TimedItemData* r = Owned(n);
        // With nothing in stock the click opens the purchase popup and leaves the selection as it
        // was. The closing callback rebuilds the selection if the panel still exists.
        if (!r || r->Num < 1) {
            engine::Ref<SelectSkillPanel> self(this);
            std::function<void()> closed = [self] {
                if (self) self->RefreshSelection();
            };
            if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<BuyItemUIPanel>({n, closed});
            return;
        }
        PlayerDataHub::SetSkillSelected(n, true);
        m_mapSelectSkillToFight[n] = false;
    }
    // Only the clicked button is redrawn, as the others do not depend on its state; the listener
    // is told once the map is final.
    InitButton(b);
    OnSelectionChanged();
}

void SelectSkillPanel::OnSelectionChanged() {
    if (onSelectionChanged) onSelectionChanged();
}

void SelectSkillPanel::OnSkillItemChange(EventArgs& args) {
    if (args.isNone() || !args.Is<TimedItemData>(0)) return;
    const TimedItemData& record = args.Get<TimedItemData>(0);
    // Items without a button on this panel are ignored.
    SkillSelectButton* b = GetSkillBut(record.ItemId);
    if (!b) return;
    auto stored = m_mapItemChange.find(b);
    // Compared with the count at the last draw: drawn with 2, a record of 2 is unchanged and one
    // of 3 is changed.
    const bool changed = stored != m_mapItemChange.end() && stored->second != record.Num;
    if (record.HasExpireCountdown()) {
        if (b->TxtTime) b->TxtTime->SetText(FormatUtils::FormatSecondsText(record.ExpireCD));
        // A countdown update with the same count changes just the time text, which avoids
        // rebuilding the whole selection. Records without a countdown go on to the full refresh
        // either way.
        if (!changed) return;
    }
    RefreshSelection();
    if (onSelectionChanged) onSelectionChanged();
}

void SelectSkillPanel::AddSelectedItemToFight() {
    // The earlier list is dropped first, so calling this twice does not hand over a booster twice.
    PlayerDataHub::ClearSelectedFightItems();
    for (const auto& [id, free] : m_mapSelectSkillToFight) PlayerDataHub::AddSelectedFightItem({id, free, 0});
}

// Returns the first button with the id, or null; the pointer belongs to m_listSkillBut and lasts
// until Init rebuilds that list.
SkillSelectButton* SelectSkillPanel::GetSkillBut(int32_t id) {
    for (auto& b : m_listSkillBut)
        if (b->m_nSkillID == id) return b.get();
    return nullptr;
}

// Draws one booster that is not chosen yet and returns its id; the selection itself is left
// unchanged.
int32_t SelectSkillPanel::WatchAdGetRandomSkill() {
    std::vector<int32_t> candidates;
    for (int32_t id : kBoosters)
        if (!m_mapSelectSkillToFight.count(id)) candidates.push_back(id);
    return TransformUIHelper::RandomItem(candidates);
}

// Free and owned choices both count. When this is true, WatchAdGetRandomSkill has no candidates
// left to draw from.
bool SelectSkillPanel::AllBoostersSelected() const {
    for (int32_t id : kBoosters)
        if (!m_mapSelectSkillToFight.count(id)) return false;
    return true;
}

}  // namespace game
