#pragma once
// A vertical list of any length shown by a small ring of row items that are
// re-used as the list scrolls: scrolling by d rows re-fills only the d items
// that left the view, with the rows that came in. The owner fills an item for
// a row through ItemCallback.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIUtility.h"

namespace game {

class RecyclingListView;

enum class RowAlign { Top = 0, Center = 1, Bottom = 2 };

// The base of row items.
class RecyclingListViewItem : public engine::Component {
    ENGINE_COMPONENT(RecyclingListViewItem)
public:
    RecyclingListViewItem() = default;
    RecyclingListViewItem(const RecyclingListViewItem& o) : Component(o) {}

    RecyclingListView* ParentList() const { return parentList.get(); }
    int CurrentRow() const { return currentRow; }
    engine::RectTransform* RectTransform();
    virtual void NotifyCurrentAssignment(RecyclingListView* list, int row);

    void Awake() override { rectTransform = transform()->AsRect(); }

private:
    engine::Ref<RecyclingListView> parentList;
    int currentRow = -1;
    engine::Ref<engine::RectTransform> rectTransform;
};

// Rows are filled either by ItemCallback (the ring item and its row) or, after
// InitListView, by an item provider that asks NewListViewItem for the item of
// the row being filled and returns it (none: the row shows nothing).
class RecyclingListView : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    ENGINE_COMPONENT(RecyclingListView)
public:
    using ItemProvider = std::function<RecyclingListViewItem*(RecyclingListView*, int)>;

    static constexpr int rowsAboveBelow = 1;

    RecyclingListView() = default;
    RecyclingListView(const RecyclingListView& o)
        : Component(o),
          ChildObj(o.ChildObj),
          RowPadding(o.RowPadding),
          PreAllocHeight(o.PreAllocHeight),
          PreBottomHeight(o.PreBottomHeight) {}

    engine::ChildRef<RecyclingListViewItem> ChildObj;  // the row template, a child in data
    float RowPadding = 15;
    float PreAllocHeight = 0;
    float PreBottomHeight = 0;
    std::function<void(RecyclingListViewItem*, int)> ItemCallback;

    int RowCount() const { return rowCount; }
    void SetRowCount(int count);
    void Clear() { SetRowCount(0); }
    void Refresh(bool resetToTop = false) { ReorganiseContent(resetToTop, true); }
    void Refresh(int firstRow, int count);
    void Refresh(RecyclingListViewItem* item);
    void ScrollToRow(int row, RowAlign align, float offset = 0);
    float GetRowScrollPosition(int row, RowAlign align, float offset = 0);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);

    // The provider form: count rows, each filled through onGetItemByIndex.
    void InitListView(int count, ItemProvider onGetItemByIndex);
    // The item of the row being filled, when templateName names the row
    // template; otherwise none (logged once). Only inside the provider.
    RecyclingListViewItem* NewListViewItem(const std::string& templateName);
    // The count; with resetPos the view goes back to the first row. Every shown
    // row is filled again either way.
    void SetListItemCount(int count, bool resetPos = true);
    // Scrolls so that row `index` is at the top, `offset` units further down
    // (held inside the list); refills only the rows that came into view.
    void MovePanelToItemIndex(int index, float offset);
    void RefreshAllShownItem() { ReorganiseContent(false, true); }
    // Glides so that row `index` is at the top, `offset` further down, at
    // `speed` units a second; onFinish runs when it arrives (at once when it is there).
    void SnapToItemIndex(int index, float offset, float speed, std::function<void()> onFinish);
    bool IsSnapping() const { return m_snapping; }
    // The shown item of a row; none when the row is out of view.
    RecyclingListViewItem* GetShownItemByItemIndex(int index) const;
    // Dragging and scrolling on or off.
    void SetDragEnabled(bool on);
    void SetTemplate(RecyclingListViewItem* templ) { ChildObj.Set(templ); }
    // Run when a drag of the list begins or ends.
    std::function<void()> mOnBeginDragAction;
    std::function<void()> mOnEndDragAction;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Inspection.
    const std::vector<engine::Ref<RecyclingListViewItem>>& childItems() const { return m_childItems; }
    int childBufferStart() const { return m_childBufferStart; }
    int sourceDataRowStart() const { return m_sourceDataRowStart; }
    float RowStride() const;
    float ViewHeight() const;
    // Items filled since created (benchmarks and tests).
    int fillCount = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::PropertyVisitor& v) override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    RecyclingListViewItem* Template() const { return ChildObj.Get(this, "row template"); }
    float TemplateHeight() const;
    bool CheckChildItems();
    void ReorganiseContent(bool resetToTop, bool refillAll);
    void UpdateChild(RecyclingListViewItem* item, int row);
    void UpdateContentHeight();
    int RingIndex(int i) const;

    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<RecyclingListViewItem>> m_childItems;
    int rowCount = 0;
    int m_childBufferStart = 0;
    int m_sourceDataRowStart = 0;
    bool ignoreScrollChange = false;
    float previousBuildHeight = 0;
    int m_listener = 0;
    ItemProvider m_provider;
    RecyclingListViewItem* m_pendingItem = nullptr;  // the item being filled by the provider
    float ItemIndexPosition(int index, float offset) const;
    void SetContentY(float y);
    bool m_snapping = false;
};

}  // namespace game
