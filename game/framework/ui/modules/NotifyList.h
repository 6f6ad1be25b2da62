#pragma once
// Windows and items listen to the UI event ids of their notify list.

#include <cstdint>

#include "game/framework/UIEventDispatcher.h"

namespace game::modules {

// GetNotifyList (where a subclass adds its ids), then OnNotify on every id.
template <class T> void RegisterNotifyList(T* self) {
    for (uint32_t id : self->GetNotifyList())
        UIEventDispatcher::Instance().AddListener(id, UIEventHandler::Bind(self, &T::OnNotify));
}

template <class T> void UnregisterNotifyList(T* self) {
    for (uint32_t id : self->notifyList)
        UIEventDispatcher::Instance().RemoveListener(id, UIEventHandler::Bind(self, &T::OnNotify));
}

}  // namespace game::modules
