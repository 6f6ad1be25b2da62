/*
 * Draws the day cells from the saved count of signed days and turns a button press into one
 * sign-in. OnPanelStart draws the cells that InitUIComponents found. Claim copies the day's
 * rewards, signs the day, redraws its cell and passes the copy to the reward popup, whose close
 * leads to Close. The flags m_claimed and m_closing keep a second press or a second close from
 * repeating any of this.
 */
#include "game/rewards/SignUIPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

using engine::Transform;

namespace {

constexpr int kMaxIcons = 3;

void SetShown(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

engine::Text* TextOf(Transform* t) { return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr; }

}  // namespace

// Days are signed in order, so the count alone places a day: with 2 signed, days 1 and 2 are
// Signed, 3 is Claimable and 4 onward are Later.
SignUIPanel::CellState SignUIPanel::StateOf(int day, int signedDays) {
    if (day <= signedDays) return CellState::Signed;
    return day == signedDays + 1 ? CellState::Claimable : CellState::Later;
}

// A claimable cell takes the shared term SignUIPanel8, one past the seven day terms. A redraw
// takes the day's own term, so day 3 gives SignUIPanel3.
std::string SignUIPanel::DayTerm(int day, CellState state, bool redraw) {
    if (state == CellState::Claimable && !redraw) return "SignUIPanel8";
    return engine::Format("SignUIPanel{0}", day);
}

void SignUIPanel::Serialize(engine::PropertyVisitor& v) {
    BasePanel::Serialize(v);
    v.Field("PathFormat", PathFormat);
}

void SignUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void SignUIPanel::InitUIComponents() {
    m_Frame = transform()->Find("Frame/ImgBg");
    Transform* frame = m_Frame.get();
    if (!frame) {
        engine::Log::Warning("SignUIPanel: no \"Frame/ImgBg\"");
        return;
    }
    // The listeners hold a Ref and test it, so a press that comes after the panel is gone does
    // nothing.
    engine::Ref<SignUIPanel> me(this);
    for (const char* name : {"ExButClose", "ExButBuy"}) {
        Transform* t = frame->Find(name);
        auto* button = t ? t->gameObject()->GetComponent<ButtonEx>() : nullptr;
        if (!button) continue;
        button->onClick().AddListener([me] {
            if (SignUIPanel* p = me.get()) p->Claim();
        });
    }
    // A missing cell is stored as an empty Ref, which OnPanelStart and Claim test before drawing.
    for (int day = 1; day <= kDays; ++day) m_mapRewardTrans[day] = frame->Find(engine::Format("Reward_{0}", day));
}

void SignUIPanel::OnPanelStart(Transform* self) {
    BasePanel::OnPanelStart(self);
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    if (m_Frame) DoShow(m_Frame.get(), nullptr);
    for (const auto& [day, cell] : m_mapRewardTrans)
        if (cell) DrawCell(day, cell.get(), false);
}

// Runs for each found cell at the start and again for the day just claimed. With redraw set, no
// glow is spawned.
void SignUIPanel::DrawCell(int day, Transform* cell, bool redraw) {
    const int signedDays = PlayerDataHub::m_SignData ? PlayerDataHub::m_SignData->m_nSignedDay : 0;
    const CellState state = StateOf(day, signedDays);
    if (state == CellState::Claimable && !redraw)
        if (Transform* glow = UIEffectSpawner::Spawn(kGlowEffect, cell, {0, 0, 0}, 1)) glow->SetAsFirstSibling();
    if (engine::Text* label = TextOf(cell->Find("TxtDay")))
        label->SetText(engine::Localization::GetTranslation(DayTerm(day, state, redraw)));
    SetShown(cell->Find("ImgGot"), state == CellState::Signed);

    Transform* rewards = cell->Find("Rewards");
    if (!rewards) return;
    std::vector<Transform*> icons;
    for (int i = 1; i <= kMaxIcons; ++i) {
        Transform* icon = rewards->Find(engine::Format("ImgIcon_{0}", i));
        // Slots are numbered without gaps, so the first missing one ends the search. Found slots
        // are hidden here, and only those with a reward come back on below.
        if (!icon) break;
        icon->gameObject()->SetActive(false);
        icons.push_back(icon);
    }
    auto* layout = rewards->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
    // Starts from the layout's own padding, so that only the top edge changes and the other sides
    // keep the asset's values.
    engine::RectOffset padding = layout ? layout->padding() : engine::RectOffset{};
    float spacing = -30;
    padding.top = 9;

    const SignDayReward* row = PlayerDataHub::GetSignDayReward(day);
    // Gives items something to refer to when the day has no row; it must live as long as items
    // does.
    const std::vector<RewardItem> none;
    const std::vector<RewardItem>& items = row ? row->ItemGroup : none;
    if (items.empty() || items.size() > kMaxIcons)
        engine::Log::Warning(engine::Format("SignUIPanel: day {0} has {1} rewards; the cell shows what fits", day,
                                            static_cast<int>(items.size())));
    const bool later = state == CellState::Later;
    // The smallest of rewards, limit and slots found: 4 rewards with 2 slots show 2.
    const int shown = std::min({static_cast<int>(items.size()), kMaxIcons, static_cast<int>(icons.size())});
    float scale = 1;
    // Two icons are shrunk, while three keep scale 1 and are pulled together by a spacing of -120.
    // Later cells with one or two icons get a top padding of 20, as DrawIcon leaves their amount
    // empty.
    if (shown == 2) {
        scale = later ? 0.7f : 0.8f;
        if (later) {
            padding.top = 20;
            spacing = -20;
        }
    } else if (shown == 1) {
        if (later) padding.top = 20;
    } else if (shown == 3) {
        spacing = -120;
    }
    for (int i = 0; i < shown; ++i) {
        icons[i]->gameObject()->SetActive(true);
        DrawIcon(icons[i], items[i], scale, !later);
    }
    if (layout) {
        layout->SetSpacing(spacing);
        layout->SetPadding(padding);
    }
}

void SignUIPanel::DrawIcon(Transform* icon, const RewardItem& reward, float scale, bool withAmount) {
    icon->SetLocalScale({scale, scale, scale});
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(ItemIconAtlas::GetItemSpritePath(
            reward.ItemID == SkillItemIds::Item_CoinID ? std::string("88888_2") : std::to_string(reward.ItemID)));
        // Must follow SetSprite, because the native size is that of the sprite now set.
        image->SetNativeSize();
    }
    engine::Text* num = TextOf(icon->Find("TxtNum"));
    if (!num) return;
    if (!withAmount) {
        num->SetText("");
        return;
    }
    // Items that map to a timed item hold minutes in ItemValue; the rest show the plain number.
    const bool timed = SkillItemIds::MapToTimedItem(reward.ItemID).first;
    num->SetText(timed ? FormatUtils::FormatMinutesShort(reward.ItemValue) : engine::ToText(reward.ItemValue));
    num->gameObject()->SetActive(true);
}

void SignUIPanel::Claim() {
    if (m_claimed || m_closing || m_bIsPlaying) return;  // the reward popup's close follows
    // The row first: signing a day without one would lose its reward.
    const SignDayReward* row = PlayerDataHub::CanSignInToday() && PlayerDataHub::m_SignData
                                   ? PlayerDataHub::GetSignDayReward(PlayerDataHub::m_SignData->m_nSignedDay + 1)
                                   : nullptr;
    if (!row) {
        engine::Log::Warning("SignUIPanel: no sign-in is due or the day has no reward row; closing without a reward");
        Close();
        return;
    }
    // A copy, so that Source can be set on each entry without touching the shared row.
    std::vector<RewardItem> rewards = row->ItemGroup;
    for (RewardItem& r : rewards) r.Source = kSource;  // the feature that hands them out
    if (!PlayerDataHub::SignInToday()) {
        engine::Log::Warning("SignUIPanel: the sign-in was refused; closing without a reward");
        Close();
        return;
    }
    // Set only once the sign-in has succeeded, so a refused one never counts as claimed.
    m_claimed = true;
    // Read again after signing, when the count includes the new day: going from 2 to 3 redraws
    // cell 3.
    const int day = PlayerDataHub::m_SignData->m_nSignedDay;
    if (auto it = m_mapRewardTrans.find(day); it != m_mapRewardTrans.end() && it->second)
        DrawCell(day, it->second.get(), true);
    engine::Ref<SignUIPanel> me(this);
    RewardClaimPanel::Instance()->ShowRewardTipUIPanel(rewards, "", "", kSource, [me] {
        if (SignUIPanel* p = me.get()) p->Close();
    });
}

void SignUIPanel::Close() {
    if (m_closing) return;
    // Set before the hide starts, so that a call during the animation cannot start a second one.
    m_closing = true;
    auto finish = [me = engine::Ref<SignUIPanel>(this)] {
        SignUIPanel* p = me.get();
        if (!p) return;
        // Moved into a local before ClosePanel, since the panel may be gone afterwards. The action
        // runs last and no longer needs the panel.
        auto cb = std::move(p->m_onCallBack);
        p->m_onCallBack = nullptr;
        p->ClosePanel();
        if (cb) cb();
    };
    DoHide(m_Frame.get(), finish);
}

}  // namespace game
