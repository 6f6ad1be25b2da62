/*
 * Ties a widget's notify-list listeners to its lifetime: Awake adds them, and OnDestroy removes
 * them before it calls OnDispose.
 */
#include "game/framework/ui/modules/ItemBase.h"

#include "game/framework/ui/modules/NotifyList.h"

namespace game::modules {

void ItemBase::Awake() {
    SelfObject = gameObject();
    RegisterNotifyList(this);
}

void ItemBase::Start() {
    InitUI();
    RefreshTime();
}

void ItemBase::OnDestroy() {
    // Removal reads the notifyList field rather than GetNotifyList, so an id has to be in that
    // field to be unregistered.
    UnregisterNotifyList(this);
    OnDispose();
}

std::pair<engine::Image*, engine::Text*> ItemBase::FindRemindAndTimeText() const {
    engine::Transform* remind = transform()->Find("background/remind");
    engine::Transform* time = transform()->Find("background/time bg/time text");
    return {remind ? remind->gameObject()->GetComponent<engine::Image>() : nullptr,
            time ? time->gameObject()->GetComponent<engine::Text>() : nullptr};
}

}  // namespace game::modules
