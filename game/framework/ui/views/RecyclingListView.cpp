/*
 * Shows a long list of equal-height rows with a small pool of items that are reused as the view
 * scrolls. Scrolling, a new count or a jump leads to ReorganiseContent, which works out the first
 * row wanted and calls UpdateChild for slots that need a new row. m_childItems is a ring: slot
 * m_childBufferStart holds row m_sourceDataRowStart, and the two have to change together.
 * UpdateChild places an item and has the provider or ItemCallback fill it. While
 * ignoreScrollChange is set the scroll listener does nothing, so a method can change the content
 * first and reorganise once.
 */
#include "game/framework/ui/views/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::RectTransform* RecyclingListViewItem::RectTransform() {
    if (!rectTransform) rectTransform = transform()->AsRect();
    return rectTransform.get();
}

void RecyclingListViewItem::NotifyCurrentAssignment(RecyclingListView* list, int row) {
    parentList = list;
    currentRow = row;
}

void RecyclingListView::Awake() {
    scrollRect = GetComponent<engine::ScrollRect>();
    // The template serves as the pattern and as the source of the row height, and is not itself
    // shown as a row.
    if (RecyclingListViewItem* t = Template()) t->gameObject()->SetActive(false);
}

void RecyclingListView::OnEnable() {
    if (!scrollRect) return;
    m_listener = scrollRect->onValueChanged().AddListener([this](engine::Vector2) {
        if (!ignoreScrollChange) ReorganiseContent(false, false);
    });
}

void RecyclingListView::OnDisable() {
    if (scrollRect && m_listener) scrollRect->onValueChanged().RemoveListener(m_listener);
    m_listener = 0;
}

float RecyclingListView::TemplateHeight() const {
    RecyclingListViewItem* t = Template();
    engine::RectTransform* rt = t ? t->transform()->AsRect() : nullptr;
    return rt ? rt->rect().height : 0.0f;
}

float RecyclingListView::RowStride() const { return RowPadding + TemplateHeight(); }

float RecyclingListView::ViewHeight() const {
    engine::RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    return view ? view->rect().height : 0.0f;
}

void RecyclingListView::SetRowCount(int count) {
    if (count < 0) count = 0;
    // An unchanged count does nothing, even if the data behind the rows changed; SetListItemCount
    // refills in that case.
    if (count == rowCount) return;
    rowCount = count;
    ignoreScrollChange = true;
    UpdateContentHeight();
    ignoreScrollChange = false;
    ReorganiseContent(true, false);
}

void RecyclingListView::UpdateContentHeight() {
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    if (!content) return;
    // Padding lies between rows, hence one less than the rows: 10 rows of 80 with padding 10 and
    // PreBottomHeight 20 give 20 + 800 + 90 = 910.
    const float height = PreBottomHeight + TemplateHeight() * static_cast<float>(rowCount) +
                         RowPadding * static_cast<float>(rowCount - 1);
    content->SetSizeDelta({content->sizeDelta().x, height});
}

int RecyclingListView::RingIndex(int i) const {
    const int n = static_cast<int>(m_childItems.size());
    // The % operator keeps the sign of i, so n is added back: with n = 9, -1 gives 8. n must not
    // be 0.
    return ((i % n) + n) % n;
}

// Returns true when it went through the pool, at first use or for a taller view. The items are
// then all inactive, so the caller has to fill every slot again.
bool RecyclingListView::CheckChildItems() {
    const float h = std::max(ViewHeight(), PreAllocHeight);
    if (!m_childItems.empty() && h <= previousBuildHeight) return false;
    RecyclingListViewItem* templ = Template();
    const float stride = RowStride();
    if (!templ || stride <= 0) {
        engine::WarnOnce("RecyclingListView:" + engine::ObjectPath(gameObject()),
                         "RecyclingListView " + engine::ObjectPath(gameObject()) + ": no row template");
        return false;
    }
    // A height of 600 at stride 90 is 6.67, which plus 0.5 rounds to 7 rows, with rowsAboveBelow
    // more on each side. The pool is never made smaller.
    const int count = static_cast<int>(std::nearbyint(h / stride + 0.5f)) + 2 * rowsAboveBelow;
    if (static_cast<int>(m_childItems.size()) < count) m_childItems.resize(static_cast<size_t>(count));
    engine::Transform* content = scrollRect && scrollRect->content() ? scrollRect->content() : transform();
    for (auto& item : m_childItems) {
        if (!item) item = engine::Instantiate(templ, content);
        item->transform()->SetParent(content, false);
        item->gameObject()->SetActive(false);
    }
    previousBuildHeight = h;
    return true;
}

void RecyclingListView::ReorganiseContent(bool resetToTop, bool refillAll) {
    if (!scrollRect) return;
    if (resetToTop) {
        scrollRect->StopMovement();
        ignoreScrollChange = true;
        scrollRect->SetVerticalNormalizedPosition(1);
        ignoreScrollChange = false;
    }
    const bool made = CheckChildItems();
    if (m_childItems.empty()) return;
    const float stride = RowStride();
    engine::RectTransform* content = scrollRect->content();
    const float y = content ? content->anchoredPosition().y : 0.0f;
    // May be negative near the top; UpdateChild hides the slots whose rows don't exist.
    const int firstRow = static_cast<int>(y / stride) - rowsAboveBelow;
    const int n = static_cast<int>(m_childItems.size());
    const int moved = firstRow - m_sourceDataRowStart;
    // When no row stays in the pool, or the items were just deactivated, the ring starts again at
    // slot 0.
    if (refillAll || made || resetToTop || std::abs(moved) >= n) {
        m_childBufferStart = 0;
        m_sourceDataRowStart = firstRow;
        for (int i = 0; i < n; ++i) UpdateChild(m_childItems[static_cast<size_t>(i)].get(), firstRow + i);
        return;
    }
    if (moved == 0) return;
    // Only the slots that left one end are given rows at the other. With n = 9, ring start 0 and
    // first row 3, a move to row 5 gives slots 0 and 1 rows 12 and 13, and the ring then starts at
    // slot 2, which already holds row 5.
    if (moved > 0) {
        for (int i = 0; i < moved; ++i)
            UpdateChild(m_childItems[static_cast<size_t>(RingIndex(m_childBufferStart + i))].get(),
                        m_sourceDataRowStart + n + i);
    } else {
        for (int i = 1; i <= -moved; ++i)
            UpdateChild(m_childItems[static_cast<size_t>(RingIndex(m_childBufferStart - i))].get(),
                        m_sourceDataRowStart - i);
    }
    m_childBufferStart = RingIndex(m_childBufferStart + moved);
    m_sourceDataRowStart = firstRow;
}

void RecyclingListView::UpdateChild(RecyclingListViewItem* item, int row) {
    if (!item) return;
    if (row < 0 || row >= rowCount) {
        item->gameObject()->SetActive(false);
        return;
    }
    if (!ItemCallback && !m_provider) {
        engine::Log::Error("RecyclingListView is missing an ItemCallback, cannot function");
        return;
    }
    RecyclingListViewItem* templ = Template();
    engine::RectTransform* tr = templ ? templ->transform()->AsRect() : nullptr;
    // The y runs downward from the anchor to the item's pivot: row 2 at stride 90, height 80 and
    // pivot 0.5 gives -(180 + 40) = -220.
    if (engine::RectTransform* rt = item->RectTransform(); rt && tr) {
        const engine::Rect r = tr->rect();
        rt->SetAnchoredPosition(
            {r.width * tr->pivot().x, -(RowStride() * static_cast<float>(row) + r.height * (1 - tr->pivot().y))});
    }
    item->NotifyCurrentAssignment(this, row);
    if (m_provider) {
        // Set only for the length of the call, so NewListViewItem has an item to give only inside
        // the provider. If the provider returns null or another item, this slot is hidden.
        m_pendingItem = item;
        RecyclingListViewItem* got = m_provider(this, row);
        m_pendingItem = nullptr;
        ++fillCount;
        item->gameObject()->SetActive(got == item);
        return;
    }
    ItemCallback(item, row);
    ++fillCount;
    item->gameObject()->SetActive(true);
}

void RecyclingListView::InitListView(int count, ItemProvider onGetItemByIndex) {
    m_provider = std::move(onGetItemByIndex);
    SetListItemCount(count, true);
}

// Creates nothing; it hands back the item UpdateChild is filling, provided templateName is the
// name of the template's object.
RecyclingListViewItem* RecyclingListView::NewListViewItem(const std::string& templateName) {
    RecyclingListViewItem* templ = Template();
    if (!m_pendingItem || !templ || templ->gameObject()->name() != templateName) {
        engine::WarnOnce("RecyclingListView.NewListViewItem:" + templateName,
                         "RecyclingListView " + engine::ObjectPath(gameObject()) + ": no item of template \"" +
                             templateName + "\" to give");
        return nullptr;
    }
    return m_pendingItem;
}

void RecyclingListView::SetListItemCount(int count, bool resetPos) {
    if (count < 0) count = 0;
    rowCount = count;
    ignoreScrollChange = true;
    UpdateContentHeight();
    ignoreScrollChange = false;
    ReorganiseContent(resetPos, true);
}

float RecyclingListView::ItemIndexPosition(int index, float offset) const {
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    if (!content) return 0;
    // The limit keeps the last rows at the bottom of the view: content 910 in a view of 600 leaves
    // 310, so index 5 at stride 90 gives 310 and not 450.
    const float room = std::max(0.0f, content->rect().height - ViewHeight());
    return std::clamp(RowStride() * static_cast<float>(std::max(index, 0)) + offset, 0.0f, room);
}

void RecyclingListView::SetContentY(float y) {
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    if (!content) return;
    ignoreScrollChange = true;
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    ignoreScrollChange = false;
    ReorganiseContent(false, false);
}

void RecyclingListView::MovePanelToItemIndex(int index, float offset) {
    if (!scrollRect || !scrollRect->content()) return;
    // A running snap would go on writing the content position, so it is killed before the jump.
    // m_snapping is cleared here instead of by the snap's completion.
    engine::Tweens::Kill(static_cast<const void*>(this));
    m_snapping = false;
    scrollRect->StopMovement();
    SetContentY(ItemIndexPosition(index, offset));
}

void RecyclingListView::SnapToItemIndex(int index, float offset, float speed, std::function<void()> onFinish) {
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    engine::Tweens::Kill(static_cast<const void*>(this));
    const float from = content ? content->anchoredPosition().y : 0.0f;
    const float to = ItemIndexPosition(index, offset);
    const float seconds = speed > 0 ? std::fabs(to - from) / speed : 0.0f;
    // With nothing to animate, or speed not above 0, the list jumps at once and onFinish runs
    // before this method returns. Otherwise 900 units at speed 300 take 3 s.
    if (!content || seconds <= 0) {
        m_snapping = false;
        if (content) SetContentY(to);
        if (onFinish) onFinish();
        return;
    }
    scrollRect->StopMovement();
    m_snapping = true;
    engine::Ref<RecyclingListView> self(this);
    engine::Tweens::Value(from, to, seconds,
                          [self](float y) {
                              if (self) self->SetContentY(y);
                          })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(static_cast<const void*>(this))
        .SetLink(this)
        .OnComplete([self, onFinish = std::move(onFinish)] {
            if (!self) return;
            self->m_snapping = false;
            if (onFinish) onFinish();
        });
}

RecyclingListViewItem* RecyclingListView::GetShownItemByItemIndex(int index) const {
    // The active check matters because a hidden item keeps the row number it had last.
    for (const auto& item : m_childItems)
        if (item && item->gameObject()->activeSelf() && item->CurrentRow() == index) return item.get();
    return nullptr;
}

void RecyclingListView::SetDragEnabled(bool on) {
    if (scrollRect) {
        if (!on) scrollRect->StopMovement();
        scrollRect->SetEnabled(on);
    }
}

void RecyclingListView::OnBeginDrag(engine::PointerEventData&) {
    if (mOnBeginDragAction) mOnBeginDragAction();
}

void RecyclingListView::OnEndDrag(engine::PointerEventData&) {
    if (mOnEndDragAction) mOnEndDragAction();
}

void RecyclingListView::Refresh(int firstRow, int count) {
    if (count < 1) return;
    const int n = static_cast<int>(m_childItems.size());
    for (int i = 0; i < n; ++i) {
        const int row = m_sourceDataRowStart + i;
        if (row >= firstRow && row < firstRow + count)
            UpdateChild(m_childItems[static_cast<size_t>(RingIndex(m_childBufferStart + i))].get(), row);
    }
}

void RecyclingListView::Refresh(RecyclingListViewItem* item) {
    const int n = static_cast<int>(m_childItems.size());
    for (int slot = 0; slot < n; ++slot) {
        if (m_childItems[static_cast<size_t>(slot)].get() != item) continue;
        // The reverse of the ring lookup: with n = 9, ring start 2 and first row 5, slot 1 is
        // RingIndex(-1) = 8 places on and holds row 13.
        UpdateChild(item, m_sourceDataRowStart + RingIndex(slot - m_childBufferStart));
        return;
    }
}

// Converts to the scroll view's scale, where 1 is the top. Row 2 with Top at stride 90, content
// 910 and view 600 gives 1 - 180 / 310, about 0.42. The offset is used only for Center, and counts
// in rows.
float RecyclingListView::GetRowScrollPosition(int row, RowAlign align, float offset) {
    const float s = RowStride(), v = ViewHeight();
    float y = 0;
    switch (align) {
        case RowAlign::Top: y = s * static_cast<float>(row); break;
        case RowAlign::Bottom: y = s * static_cast<float>(row + 1) - v; break;
        case RowAlign::Center: y = std::max(0.0f, (static_cast<float>(row) + 0.5f - offset) * s - v * 0.5f); break;
    }
    engine::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    const float c = content ? content->rect().height : 0.0f;
    if (c - v == 0) return 0;
    if (v + y > c) y = std::max(0.0f, c - v);
    return std::clamp(1 - y / (c - v), 0.0f, 1.0f);
}

void RecyclingListView::ScrollToRow(int row, RowAlign align, float offset) {
    SetVerticalNormalizedPosition(GetRowScrollPosition(row, align, offset));
    // Refills every slot even if the position did not change.
    ReorganiseContent(false, true);
}

float RecyclingListView::VerticalNormalizedPosition() {
    return scrollRect ? scrollRect->verticalNormalizedPosition() : 0.0f;
}

void RecyclingListView::SetVerticalNormalizedPosition(float v) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(v);
}

void RecyclingListView::Serialize(engine::PropertyVisitor& v) {
    std::string templ = ChildObj.path();
    v.Field("ChildObj", templ);
    if (v.IsReading()) ChildObj.SetPath(templ);
    v.Field("RowPadding", RowPadding);
    v.Field("PreAllocHeight", PreAllocHeight);
    v.Field("PreBottomHeight", PreBottomHeight);
}

void RecyclingListView::OnCloned(const engine::CloneMap& map) { ChildObj.Remap(map); }

}  // namespace game
