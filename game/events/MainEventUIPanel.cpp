/*
 * Lists the event cards that are currently available, or a placeholder when there are none.
 * BuildEventTypeList fills m_ListEventTypes, and the list view asks OnGetItemByIndex for a row for
 * each index into it. The first fill happens at panel start; later UpdateEventItems events rebuild
 * the types and refresh the same view.
 */
#include "game/events/MainEventUIPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/UIUtility.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/EventItem.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace game {

void MainEventUIPanel::Awake() {
    engine::Transform* root = transform();
    engine::Transform* soon = root->Find("Panel/ComingSoon");
    if (!soon) engine::Log::Warning("MainEventUIPanel: no part \"Panel/ComingSoon\"");
    m_ComingSoon = engine::Ref<engine::GameObject>(soon ? soon->gameObject() : nullptr);
    engine::Transform* list = root->Find("Panel/ScrowViewRoot/ScrollView");
    // Without a list view the panel still works as far as the placeholder; both fill methods stop
    // before using the list.
    m_ListView = engine::Ref<RecyclingListView>(list ? list->gameObject()->GetComponent<RecyclingListView>() : nullptr);
    if (!m_ListView) engine::Log::Warning("MainEventUIPanel: no list view at \"Panel/ScrowViewRoot/ScrollView\"");
    BasePanel::Awake();
}

void MainEventUIPanel::OnPanelInit() { SetEventListeners(true); }

void MainEventUIPanel::OnPanelStart(engine::Transform*) { InitEventList(); }

// Undoes the registration made in OnPanelInit, so the bus keeps no handler to a destroyed panel.
void MainEventUIPanel::OnPanelDestroy() { SetEventListeners(false); }

void MainEventUIPanel::SetEventListeners(bool add) {
    auto& bus = GameEventBus::Instance();
    const auto handler = GameEventHandler::Bind(this, &MainEventUIPanel::OnUpdateEventItems);
    if (add) bus.AddListener(DataEventNames::UpdateEventItems, handler);
    else bus.RemoveListener(DataEventNames::UpdateEventItems, handler);
}

void MainEventUIPanel::OnUpdateEventItems(EventArgs&) { RefreshEventItems(); }

void MainEventUIPanel::BuildEventTypeList() {
    m_ListEventTypes.clear();
    // The stored state is brought up to date before the test below, so a challenge that has just
    // finished is dropped. The list therefore has one entry or none.
    PlayerDataHub::UpdateDeclineState();
    if (PlayerDataHub::IsDeclineNotFinished()) m_ListEventTypes.push_back(EventType::eEventType_Decline);
}

void MainEventUIPanel::ShowComingSoon() {
    // Reads the type list, so it has to follow BuildEventTypeList.
    if (m_ComingSoon) m_ComingSoon->SetActive(m_ListEventTypes.empty());
}

void MainEventUIPanel::InitEventList() {
    BuildEventTypeList();
    ShowComingSoon();
    if (!m_ListView) return;
    // The list view keeps the callback for later row requests, so it tests the reference before
    // using the panel.
    engine::Ref<MainEventUIPanel> self(this);
    m_ListView->InitListView(static_cast<int>(m_ListEventTypes.size()),
                             [self](RecyclingListView* view, int index) -> RecyclingListViewItem* {
                                 return self ? self->OnGetItemByIndex(view, index) : nullptr;
                             });
}

void MainEventUIPanel::RefreshEventItems() {
    BuildEventTypeList();
    ShowComingSoon();
    if (!m_ListView) return;
    // The new count is set before the shown rows are refreshed, so that the rows match the rebuilt
    // types. If the challenge has finished, the count goes from 1 to 0.
    m_ListView->SetListItemCount(static_cast<int>(m_ListEventTypes.size()), true);
    m_ListView->RefreshAllShownItem();
}

RecyclingListViewItem* MainEventUIPanel::OnGetItemByIndex(RecyclingListView* listView, int index) {
    // With one entry, index 0 passes, while -1 and 1 give no row.
    if (!listView || index < 0 || index >= static_cast<int>(m_ListEventTypes.size())) return nullptr;
    const EventType type = m_ListEventTypes[static_cast<size_t>(index)];
    if (type == EventType::eEventType_None) return nullptr;
    auto* item = dynamic_cast<EventItem*>(listView->NewListViewItem(kItemTemplate));
    if (!item) {
        // Rows can be requested again and again, so a wrong template is reported once, not for
        // each request.
        engine::WarnOnce("MainEventUIPanel.item", "MainEventUIPanel: the row template carries no EventItem");
        return nullptr;
    }
    // Runs for each requested row, including one the view may be reusing, so the card has to
    // accept being initialised more than once.
    item->InitEventData(type);
    return item;
}

}  // namespace game
