/*
 * Runs the race's entry button, with the sign-up flag deciding both which deadline it counts to
 * and which panel a tap opens. InitUI binds the parts and the tap, then fills the time at once;
 * RefreshTime works it out anew on each call. Experience events arrive through the notify list and
 * OnNotify.
 */
#include "game/events/venomrace/VenomRaceButton.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game {

int64_t VenomRaceButton::EndSecond() {
    VenomRaceManager& mgr = VenomRaceManager::Instance();
    return mgr.State().isJoin ? mgr.State().endTime : mgr.Config().endTime;
}

// Extends the base class's own list in place and returns it, so the search is needed to keep
// repeated calls from adding the event twice.
std::vector<uint32_t>& VenomRaceButton::GetNotifyList() {
    std::vector<uint32_t>& list = ItemBase::GetNotifyList();
    if (listensToExp && std::find(list.begin(), list.end(), UIEventIds::HotAirBalloonExpChange) == list.end())
        list.push_back(UIEventIds::HotAirBalloonExpChange);
    return list;
}

void VenomRaceButton::InitUI() {
    ItemBase::InitUI();
    auto [remind, time] = FindRemindAndTimeText();
    ReminderImage = remind;
    TimeText = time;
    engine::Ref<VenomRaceButton> self(this);
    modules::UIEventListener::Get(gameObject())->onClick = [self](engine::GameObject*) {
        if (VenomRaceButton* b = self.get()) b->OnClick();
    };
    RefreshTime();
}

void VenomRaceButton::OnClick() {
    engine::Transform* pop = UILayers::s_popPanel.get();
    if (VenomRaceManager::Instance().State().isJoin)
        PanelMgr::Instance().ShowPanelPsdModules(VenomRaceManager::kPackageName, pop, VenomRaceManager::kPanelPath);
    else VenomRaceLauncherPanel::Open(pop, nullptr);
}

void VenomRaceButton::RefreshTime() {
    // Taken from the server's clock each time and not counted down, so a late or skipped refresh
    // causes no drift.
    TimeRemaining = EndSecond() - TimeFormatUtil::GetServerNowSeconds();
    if (TimeText) TimeText->SetText(TimeFormatUtil::FormatRemainingTime(TimeRemaining));
}

void VenomRaceButton::OnNotify(UIEventArgs& e) {
    if (e.name != UIEventIds::HotAirBalloonExpChange) return;
    engine::Transform* t = transform()->Find("ExpText");
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    std::string amount;
    if (e.param.Is<int>(0)) amount = std::to_string(e.param.Get<int>(0));
    else if (e.param.Is<std::string>(0)) amount = e.param.Get<std::string>(0);
    text->SetText("+" + amount);
    engine::GameObject* go = t->gameObject();
    go->SetActive(true);
    // Stops a fade still running from an earlier event, which would otherwise fight over the alpha
    // and hide the object too early. It finds that sequence by the target set below. The new one
    // starts at alpha 0, fades in for one second and out for one, then hides the object.
    engine::Tweens::Kill(text);
    text->SetColor(text->color().WithAlpha(0));
    engine::Ref<engine::GameObject> ref(go);
    engine::Tweens::NewSequence()
        .SetTarget(text)
        .SetLink(go)
        .Append(engine::DOFade(text, 1, 1))
        .Append(engine::DOFade(text, 0, 1))
        .OnComplete([ref] {
            if (engine::GameObject* g = ref.get()) g->SetActive(false);
        });
}

}  // namespace game
