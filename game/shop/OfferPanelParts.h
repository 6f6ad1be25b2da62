#pragma once
// The lookups the offer panels share: parts by path (missing ones logged), texts,
// shown flags and the displayed price.

#include <functional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/framework/PanelMgr.h"

namespace game::offer_parts {

template <class T> T* Get(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The child at the path; null with a log line naming the panel when missing.
inline engine::Transform* Need(engine::Transform* root, const char* panel, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", panel, path));
    return t;
}

inline void SetText(engine::Transform* root, const std::string& path, const std::string& text) {
    if (auto* t = Get<engine::Text>(root, path)) t->SetText(text);
}

inline void SetShown(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// The button's one click action.
inline void OnClick(engine::Transform* t, std::function<void()> fn) {
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(fn));
}

inline bool IsShown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

// The open panel of the type, or null; none is created.
template <class T> T* LivePanel() {
    if (!PanelMgr::bCheckExist()) return nullptr;
    T* p = PanelMgr::Instance().GetPanel<T>();
    return p && p->isShown() ? p : nullptr;
}

}  // namespace game::offer_parts
