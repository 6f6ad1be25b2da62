/*
 * Decides whether a level gets a multiplier badge and keeps that badge in step with the timed
 * double item. InitLevelTag lets only the current level through, SetupTags finds the two tags and
 * binds the tap once, and RefreshTags redraws from the player data. While the double tag is up,
 * item events move its countdown; the event that ends it leads back to RefreshTags, which falls
 * back to the hard tag or hides the badge.
 */
#include "game/rewards/LevelTagManager.h"

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TimedItemData.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/PreviewReward.h"

namespace game {

using engine::Transform;

namespace {

engine::Text* TextAt(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Gives 0 when the store or the record doesn't exist, so the countdown text can be formatted
// without further checks.
int32_t DoubleItemSecondsLeft() {
    if (!ItemManager::bCheckExist()) return 0;
    const TimedItemData* item = ItemManager::Instance().GetItemData(LevelTagManager::kDoubleItem);
    return item ? item->ExpireCD : 0;
}

}  // namespace

// Difficulties 1 and 2 share a multiplier: (true, 0) gives 2, (true, 2) gives 6, (false, 2) gives
// 3. The 0 of (false, 0) is what tells RefreshTags to hide the badge.
int32_t LevelTagManager::Multiplier(bool doubleItem, int32_t difficulty) {
    if (doubleItem) return difficulty == 0 ? 2 : 6;
    return difficulty >= 1 ? 3 : 0;
}

void LevelTagManager::Serialize(engine::PropertyVisitor& v) {
    BasePanel::Serialize(v);
    v.Field("bg2", bg2);
}

void LevelTagManager::InitLevelTag(int32_t level) {
    m_nLevelId = level;
    if (level == PlayerDataHub::GetCurrentLevel()) {
        const auto [doubleItem, difficulty] = PlayerDataHub::GetLevelDifficultyInfo(level);
        m_bDoubleItem = doubleItem;
        m_bDiffLevel = difficulty;
        if (m_bDoubleItem || m_bDiffLevel >= 1) {
            SetupTags();
            RefreshTags();
            return;
        }
    }
    // Unsubscribes before hiding, because a later item event could otherwise reach RefreshTags and
    // bring the badge back.
    Listen(false);
    gameObject()->SetActive(false);
}

void LevelTagManager::SetupTags() {
    m_Trans = transform();
    if (!m_DoubleTag) m_DoubleTag = transform()->Find("DoubleTag");
    if (!m_HardTag) m_HardTag = transform()->Find("HardTag");
    // InitLevelTag may run again on the same badge; without this flag each run would add another
    // tap listener and one tap would open several tips.
    if (m_bound) return;
    m_bound = true;
    if (auto* button = gameObject()->GetComponent<ButtonEx>()) {
        engine::Ref<LevelTagManager> me(this);
        button->onClick().AddListener([me] {
            if (LevelTagManager* p = me.get()) p->ShowTip();
        });
    }
}

void LevelTagManager::RefreshTags() {
    // An open tip belongs to the state before this redraw, so it is removed first.
    if (m_LevelTipTarget) {
        engine::Destroy(m_LevelTipTarget.get());
        m_LevelTipTarget.reset();
    }
    // Off by default, so the early returns and the hard tag leave no subscription; only the double
    // tag turns it on again.
    Listen(false);
    // Read again rather than taken from InitLevelTag, since the double item may have ended in
    // between.
    const auto [doubleItem, difficulty] = PlayerDataHub::GetLevelDifficultyInfo(m_nLevelId);
    m_bDoubleItem = doubleItem;
    m_bDiffLevel = difficulty;
    const int32_t multiplier = Multiplier(m_bDoubleItem, m_bDiffLevel);
    if (multiplier == 0) {
        // Nothing to show (the double item ended on a normal level): no empty badge.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    // Clearing all children first means a change from the double to the hard tag leaves just one
    // of them visible.
    TransformUIHelper::SetChildrenActive(transform(), false);
    Transform* tag = m_bDoubleItem ? m_DoubleTag.get() : m_HardTag.get();
    if (!tag) return;
    tag->gameObject()->SetActive(true);
    m_TxtTip = TextAt(tag, "TxtTip");
    m_Txt = TextAt(tag, "Txt");
    if (m_TxtTip) m_TxtTip->SetText(engine::Localization::GetTranslation(kTipTerm));
    if (m_Txt) m_Txt->SetText("x" + std::to_string(multiplier));
    if (m_bDoubleItem) {
        m_TxtTimeCD = TextAt(tag, "TimeArea/TxtTime");
        if (m_TxtTimeCD) m_TxtTimeCD->SetText(FormatUtils::FormatDuration(DoubleItemSecondsLeft()));
        Listen(true);
    } else if (m_bDiffLevel == 2 && !bg2.empty()) {
        if (auto* image = tag->gameObject()->GetComponent<engine::Image>()) image->SetSprite(bg2);
    }
}

void LevelTagManager::OnItemChange(EventArgs& args) {
    if (!args.Is<TimedItemData>(0)) return;  // no item record: ignored
    const TimedItemData& item = args.Get<TimedItemData>(0);
    if (item.ItemId != kDoubleItem) return;
    // The countdown is over, so the whole badge is worked out again; otherwise only the time text
    // changes.
    if (!item.HasExpireCountdown()) {
        RefreshTags();
        return;
    }
    if (m_TxtTimeCD) m_TxtTimeCD->SetText(FormatUtils::FormatDuration(item.ExpireCD));
}

void LevelTagManager::ShowTip() {
    const auto [data, tip] = UIHelper::ShowTaskRewardPreview(transform()->parent(), gameObject());
    m_RPD = data;
    m_LevelTipTarget = tip ? tip->gameObject() : nullptr;
    if (data) data->offsetY = m_bDoubleItem ? 100 : 85;
}

void LevelTagManager::Listen(bool on) {
    // Makes repeated calls harmless: the bus is touched only when the state really changes.
    if (m_listening == on) return;
    m_listening = on;
    GameEventBus::Instance().SetListener(DataEventNames::ItemChange,
                                         GameEventHandler::Bind(this, &LevelTagManager::OnItemChange), on);
}

void LevelTagManager::OnPanelDestroy() { Listen(false); }

}  // namespace game
