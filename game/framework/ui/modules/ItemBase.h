#pragma once
// A widget inside a module window or on the home screen (event buttons, rows,
// pages): it listens to its UI events from creation to destruction, runs InitUI
// and one RefreshTime on its first frame, then RefreshTime about once a second.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/UIEventArgs.h"
#include "game/framework/ui/modules/BaseUI.h"

namespace game::modules {

class ItemBase : public BaseUI {
public:
    ItemBase() = default;
    ItemBase(const ItemBase& o) : BaseUI(o) {}

    engine::Ref<engine::GameObject> SelfObject;
    std::vector<uint32_t> notifyList;

    virtual void OnNotify(UIEventArgs& e) {}
    virtual void OnDispose() {}
    virtual void CloseUI() {}
    virtual void Hide() {}
    virtual void InitUI() {}
    virtual std::vector<uint32_t>& GetNotifyList() { return notifyList; }

    // The red dot "background/remind" and the time label "background/time bg/time text".
    std::pair<engine::Image*, engine::Text*> FindRemindAndTimeText() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The base of the home-map list items; their hooks are the component's own.
class BaseItem : public engine::Component {
public:
    BaseItem() = default;
    BaseItem(const BaseItem& o) : Component(o) {}
};

}  // namespace game::modules
