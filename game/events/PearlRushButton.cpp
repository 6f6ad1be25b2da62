/*
 * Runs on a repeated tick: RefreshTime works out the reminder, the time left and the rank afresh
 * from PearlRushManager, which owns the run's state, while the button keeps little beyond its
 * widgets and an end-of-run flag. InitUI binds the widgets before anything writes to them. Gains
 * and multiplier changes arrive between ticks as UI events and play tweens linked to the button's
 * object.
 */
#include "game/events/PearlRushButton.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/events/PearlRushLauncherPanel.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/RequestActivityManager.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game {

// An absent widget, or one of another type, leaves Text_Multiple empty; UpdateRank and
// PlayMultipleAnimation both allow for that.
void PearlRushButton::BindFields(modules::UIBinder& b) {
    ItemBase::BindFields(b);
    // Optional: looked up without the binder's missing-widget error.
    if (auto it = ComponentItemsDict.find("Text_Multiple"); !Text_Multiple && it != ComponentItemsDict.end())
        Text_Multiple = dynamic_cast<engine::Text*>(it->second.get());
}

void PearlRushButton::InitUI() {
    AutoBindingUI();
    auto [remind, time] = FindRemindAndTimeText();
    ReminderImage = remind;
    TimeText = time;
    modules::UIEventListener::Get(gameObject())->onClick = [this](engine::GameObject*) { OnClick(); };
    // No callback is given: the reply lands in the manager's ranking, and a later UpdateTime shows
    // the rank from there.
    PearlRushManager::Instance().RequestLatestRanking(false);
    UpdateTime();
}

void PearlRushButton::OnClick() {
    if (PearlRushManager::Instance().State().IsSignedUp()) PearlRushPanel::Open();
    else PearlRushLauncherPanel::Open();
}

void PearlRushButton::RefreshTime() {
    UpdateReminder();
    UpdateTime();
}

void PearlRushButton::UpdateReminder() {
    if (!ReminderImage) return;
    bool show = true;  // a failing check shows the mark
    try {
        PearlRushManager& pearl = PearlRushManager::Instance();
        show = !pearl.State().isGet && !pearl.Config().IsInTimeWindow();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("PearlRushButton: the reminder check failed: ") + e.what());
    }
    ReminderImage->gameObject()->SetActive(show);
}

// The end is acted on only after a tick saw the run alive. With endTime 1000, a tick at 1000
// leaves 0 and arms updataflag, one at 1001 leaves -1 and acts, one at 1002 finds the flag down. A
// button made after the end does not act; an endTime moved ahead of now arms it again.
void PearlRushButton::UpdateTime() {
    PearlRushManager& pearl = PearlRushManager::Instance();
    TimeRemaining = pearl.Config().endTime - TimeFormatUtil::GetServerNowSeconds();
    if (TimeRemaining >= 0) {
        updataflag = true;
    } else if (updataflag) {
        // Lowered before the calls below, so a refresh that leads back here does not act twice.
        updataflag = false;
        ++m_endActions;
        RequestActivityManager::Instance().RefreshAllActivity();
        if (pearl.State().IsSignedUp() && !pearl.State().isGet) PearlRushPanel::Open();
    }
    if (TimeText) TimeText->SetText(TimeFormatUtil::FormatRemainingTime(TimeRemaining));
    UpdateRank();
}

void PearlRushButton::UpdateRank() {
    if (!Text_Multiple) return;
    const int32_t rank = PearlRushManager::Instance().GetMyRankIndex();
    Text_Multiple->SetText(rank != 0 ? std::to_string(rank) : std::string());
}

std::vector<uint32_t>& PearlRushButton::GetNotifyList() {
    notifyList = {UIEventIds::PearlRushExpChange, UIEventIds::PearlRushMultipleChange};
    return notifyList;
}

void PearlRushButton::OnNotify(UIEventArgs& e) {
    if (e.name == UIEventIds::PearlRushExpChange) {
        ShowExp(e.param.Is<int>(0) ? e.param.Get<int>(0) : 0);
    } else if (e.name == UIEventIds::PearlRushMultipleChange) {
        PlayMultipleAnimation();
    }
}

void PearlRushButton::ShowExp(int32_t pearls) {
    engine::Transform* t = transform()->Find("ExpText");
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // Stops earlier tweens on the text, so two gains close together do not fade it at once.
    engine::Tweens::Kill(text);
    text->SetText("+" + std::to_string(pearls));
    text->gameObject()->SetActive(true);
    text->SetColor(text->color().WithAlpha(0));
    engine::Ref<engine::Text> ref(text);
    engine::Tweens::NewSequence()
        .Append(engine::DOFade(text, 1, 1))
        .Append(engine::DOFade(text, 0, 1))
        .AppendCallback([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        })
        .SetLink(gameObject());
}

// After 0.6 s the new rank is written, then the text scales to 1.5, 0.8, 1.2 and back to 1.0, done
// at 1.4 s.
void PearlRushButton::PlayMultipleAnimation() {
    engine::Ref<PearlRushButton> self(this);
    auto seq = engine::Tweens::NewSequence().AppendInterval(0.6f);
    if (Text_Multiple) {
        engine::Transform* t = Text_Multiple->transform();
        seq.AppendCallback([self] {
               if (self) self->UpdateRank();
           })
            .Append(engine::DOScale(t, 1.5f, 0.2f))
            .AppendInterval(0.1f)
            .Append(engine::DOScale(t, 0.8f, 0.1f))
            .Append(engine::DOScale(t, 1.2f, 0.2f))
            .Append(engine::DOScale(t, 1.0f, 0.2f));
    }
    seq.SetLink(gameObject());
}

}  // namespace game
