#pragma once
// The timing and claim-button steps the reward popups share.

#include <functional>

#include "engine/core/Object.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"

namespace game::popup_steps {

// Runs fn after the seconds while the panel lives and has not closed; at once for 0 or less.
template <class Panel>
void After(Panel* panel, bool Panel::*closed, float seconds, std::function<void()> fn) {
    if (seconds <= 0) {
        fn();
        return;
    }
    IEnumeratorHelper::Instance().DelayCallback(
        seconds,
        [ref = engine::Ref<Panel>(panel), closed, fn = std::move(fn)] {
            if (ref && !(ref.get()->*closed)) fn();
        },
        1);
}

// The button's one click action: the panel's step, while the panel lives.
template <class Panel>
void SetClick(ButtonEx* button, Panel* panel, void (Panel::*step)()) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([ref = engine::Ref<Panel>(panel), step] {
        if (ref) (ref.get()->*step)();
    });
}

}  // namespace game::popup_steps
