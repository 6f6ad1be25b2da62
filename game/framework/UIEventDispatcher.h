#pragma once
// The numeric UI event bus of the live-event modules, keyed by a 32-bit id
// (see UIEventIds). Handlers run in the order they were added, all with the
// same UIEventArgs. A failing handler ends the dispatch and its exception
// reaches the caller of Dispatch. Main thread only.

#include <cstdint>
#include <map>

#include "game/framework/MulticastDelegate.h"
#include "game/framework/Singleton.h"
#include "game/framework/UIEventArgs.h"

namespace game {

using UIEventHandler = Delegate<UIEventArgs&>;

class UIEventDispatcher : public Singleton<UIEventDispatcher> {
public:
    // owner: drop the handler once that object is destroyed (a handler bound
    // to an engine object is tied to it anyway).
    void AddListener(uint32_t id, const UIEventHandler& handler, const engine::Object* owner = nullptr);
    void RemoveListener(uint32_t id, const UIEventHandler& handler);
    void RemoveListener(uint32_t id);  // every handler of the id
    bool HasListener(uint32_t id);
    void Dispatch(uint32_t id, EventArgs param = {});

private:
    friend class Singleton<UIEventDispatcher>;
    UIEventDispatcher() = default;
    using Entry = MulticastDelegate<UIEventArgs&>;
    std::map<uint32_t, Entry> eventListeners;
};

}  // namespace game
