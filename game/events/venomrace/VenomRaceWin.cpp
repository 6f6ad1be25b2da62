/*
 * Plays the winners' screen as one tween sequence and then turns a single tap into a prize claim.
 * PlayWinAnimation stores the panel and winner count, shrinks the parts to nothing and pops them
 * back one after another; m_armed turns true only when that sequence ends. The tap handler
 * installed there calls Claim, which opens the reward popup, and the popup's callback reports the
 * claim to VenomRaceManager and closes the race panel.
 */
#include "game/events/venomrace/VenomRaceWin.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/i18n/Localize.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/EventLogSender.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/LogTools.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/rewards/RewardClaimPanel.h"

namespace game {

void VenomRaceWin::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    UI_BIND(b, Img_SignTitle);
    UI_BIND(b, Img_SignIcon);
    UI_BIND(b, Img_Coin);
    UI_BIND(b, Text_CoinAmount);
    UI_BIND(b, Text_TapToContinue);
    UI_BIND(b, Text_Win);
    UI_BIND(b, Text_Win_Desc);
}

void VenomRaceWin::PlayWinAnimation(int32_t winners, VenomRacePanel* panel) {
    venomRacePanel = panel;
    if (panel) panel->HideCloseButton();
    gameObject()->SetActive(true);
    // The parts used below are the ones listed in BindFields, so binding has to come before they
    // are read.
    AutoBindingUI();
    m_winners = winners;
    m_armed = false;
    engine::Component* parts[] = {Img_Coin.get(), Img_SignTitle.get(), Img_SignIcon.get(),      Text_CoinAmount.get(),
                                  Text_Win.get(), Text_Win_Desc.get(), Text_TapToContinue.get()};
    for (engine::Component* c : parts)
        if (c) c->transform()->SetLocalScale({0, 0, 0});

    if (Text_CoinAmount) Text_CoinAmount->SetText(engine::ToText(VenomRaceManager::PrizeCoins(winners)));
    if (Text_Win_Desc)
        if (auto* loc = Text_Win_Desc->gameObject()->GetComponent<engine::Localize>())
            loc->SetParameterValue("winPersonCount", engine::ToText(winners));

    // The avatars are gathered on the first run only. A child without a HeadFrame leaves a null
    // entry, so the tests for null below are needed.
    if (headFrames.empty())
        if (engine::Transform* heads = transform()->Find("Heads"))
            for (engine::Transform* h : heads->children())
                headFrames.emplace_back(h->gameObject()->GetComponent<HeadFrame>());
    for (auto& f : headFrames)
        if (f) f->gameObject()->SetActive(false);
    const std::vector<VenomRaceRobotData>& robots = VenomRaceManager::Instance().State().venomRaceRobotDatas;
    // Winners, avatars and kShownFinishers all limit the count: 9 winners with 7 avatars give 6, 4
    // winners give 4, and no avatars give 0.
    const int shown = std::clamp(winners, 0, std::min<int>(kShownFinishers, static_cast<int>(headFrames.size())));
    for (int i = 0; i < shown; ++i) {
        HeadFrame* f = headFrames[static_cast<size_t>(i)].get();
        if (!f) continue;
        f->gameObject()->SetActive(true);  // first: a widget finds its images when it wakes
        // The first avatar is the player's. Avatar i after that takes robot entry i, and the
        // bounds test keeps a short robot list from being overrun.
        if (i == 0) f->SetHeadFrame(engine::ToText(PlayerDataHub::GetHeadId()), "1");
        else if (i < static_cast<int>(robots.size()))
            f->SetHeadFrame(engine::ToText(robots[static_cast<size_t>(i)].headId),
                            engine::ToText(robots[static_cast<size_t>(i)].frameId));
        f->transform()->SetLocalScale({0, 0, 0});
    }
    LogTools::Log(engine::Format("胜利人数 {0}", winners));

    // With every part present and 6 avatars shown, the tap is armed after 2.0 seconds: 0.1 of
    // waiting, seven pops of 0.2 and five small avatars of 0.1.
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(this).SetLink(this);
    seq.AppendInterval(0.1f);
    auto pop = [&seq](engine::Component* c) {
        if (c) seq.Append(engine::DOScale(c->transform(), 1.0f, 0.2f));
    };
    pop(Img_SignTitle.get());
    pop(Img_SignIcon.get());
    pop(Text_Win.get());
    pop(Img_Coin.get());
    pop(Text_CoinAmount.get());
    if (shown > 0) pop(headFrames[0].get());
    pop(Text_Win_Desc.get());
    for (int i = 1; i < shown; ++i)
        if (HeadFrame* f = headFrames[static_cast<size_t>(i)].get())
            seq.Append(engine::DOScale(f->transform(), engine::Vector3{0.5f, 0.5f, 0}, 0.1f));
    engine::Ref<VenomRaceWin> self(this);
    seq.AppendCallback([self] {
        VenomRaceWin* v = self.get();
        if (!v) return;
        if (v->Text_TapToContinue) engine::DOScale(v->Text_TapToContinue->transform(), 1.0f, 0.2f).SetLink(v);
        v->m_armed = true;
        modules::UIEventListener::Get(v->gameObject())->onClick = [self](engine::GameObject*) {
            if (VenomRaceWin* w = self.get()) w->Claim();
        };
    });
}

void VenomRaceWin::Claim() {
    if (!m_armed || m_claimed) return;  // one claim, one popup, one payment
    // Set before the popup opens, so another tap while it is on screen stops at the test above.
    m_claimed = true;
    EventLogSender::Instance().LogNamedValue(VenomRaceManager::kRewardSource, engine::ToText(m_winners));
    engine::Ref<VenomRaceWin> self(this);
    // The manager is told of the claim even if this view is gone by then; closing the panel needs
    // the view to be alive, hence the tested Ref.
    RewardClaimPanel* popup = RewardClaimPanel::Instance()->ShowRewardTipUIPanel(
        VenomRaceManager::PrizeRewards(m_winners), "Rewards", "", VenomRaceManager::kRewardSource, [self] {
            VenomRaceManager::Instance().OnPrizeClaimed();
            if (VenomRaceWin* w = self.get())
                if (VenomRacePanel* p = w->venomRacePanel.get()) p->closeBtnClick();
        });
    if (popup) popup->SetJumpAnm(transform()->position(), 0.4f);
}

}  // namespace game
