#pragma once
// The timing and claim-button steps the reward popups share.

#include <functional>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"

namespace game::popup_steps {

// The component of type T at the path under the panel; empty, with a warning naming the panel, when missing.
template <class T> engine::Ref<T> Part(engine::Component* panel, const char* panelName, const char* path) {
    engine::Transform* t = panel->transform()->Find(path);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", panelName, path));
    return engine::Ref<T>(c);
}

// The child at the path under the panel; empty, with a warning naming the panel, when missing.
inline engine::Ref<engine::Transform> Place(engine::Component* panel, const char* panelName, const char* path) {
    engine::Transform* t = panel->transform()->Find(path);
    if (!t) engine::Log::Warning(engine::Format("{0}: no place \"{1}\"", panelName, path));
    return engine::Ref<engine::Transform>(t);
}

inline void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Runs fn after the seconds while the panel lives and has not closed; at once for 0 or less.
template <class Panel> void After(Panel* panel, bool Panel::*closed, float seconds, std::function<void()> fn) {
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
template <class Panel> void SetClick(ButtonEx* button, Panel* panel, void (Panel::*step)()) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([ref = engine::Ref<Panel>(panel), step] {
        if (ref) (ref.get()->*step)();
    });
}

}  // namespace game::popup_steps
