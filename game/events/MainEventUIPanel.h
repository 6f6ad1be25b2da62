#pragma once
// The events page of the main menu: one card per event on offer in a
// recycling list, and a coming-soon mark when there is none. The decline
// challenge has a card from before it opens until its last level is won.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/events/EventType.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace game {

class RecyclingListView;
class RecyclingListViewItem;

class MainEventUIPanel : public BasePanel {
    ENGINE_COMPONENT(MainEventUIPanel)
public:
    static constexpr const char* kItemTemplate = "EventItem1";

    MainEventUIPanel() = default;
    MainEventUIPanel(const MainEventUIPanel& o) : BasePanel(o) {}

    void BuildEventTypeList();
    void InitEventList();
    void RefreshEventItems();
    RecyclingListViewItem* OnGetItemByIndex(RecyclingListView* listView, int index);
    void SetEventListeners(bool add);

    std::vector<EventType> m_ListEventTypes;
    engine::Ref<engine::GameObject> m_ComingSoon;
    engine::Ref<RecyclingListView> m_ListView;

    void Awake() override;
    // A page of the menu, not a popup: no opening sound.
    void Start() override { OnPanelStart(transform()); }

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    void OnUpdateEventItems(EventArgs& args);
    void ShowComingSoon();
};

}  // namespace game
