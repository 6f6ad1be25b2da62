/*
 * OnPointerClick calls onClick and starts a cool-down that Update counts down; until it ends,
 * isClickCD blocks further clicks.
 */
#include "game/framework/ui/modules/UIEventListener.h"

#include "engine/core/Time.h"

namespace game::modules {

UIEventListener* UIEventListener::Get(engine::GameObject* go) {
    return go ? go->GetOrAddComponent<UIEventListener>() : nullptr;
}

void UIEventListener::OnPointerClick(engine::PointerEventData& e) {
    // A click refused here, even for lack of an onClick, starts no cool-down, so the next one can
    // still count.
    if (disable || isClickCD || !onClick) return;
    onClick(gameObject());
    isClickCD = true;
    ClickInterval = kClickInterval;
}

void UIEventListener::Update() {
    if (!isClickCD) return;
    ClickInterval -= engine::Time::deltaTime();
    if (ClickInterval <= 0) {
        isClickCD = false;
        ClickInterval = kClickInterval;
    }
}

void UIEventListener::Serialize(engine::PropertyVisitor& v) {
    v.Field("disable", disable);
    v.Field("ClickInterval", ClickInterval);
}

}  // namespace game::modules
