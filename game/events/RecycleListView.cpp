/*
 * Drives a long list with a small pool of rows. Init stores the counts and the fill callback,
 * measures the template and ends in Refresh, which makes or reuses rows, places them and fills
 * them; after that the scroll view's value event leads to OnScroll, which moves rows from one end
 * to the other. Both keep one rule: slot i of m_itemList stands for data index m_headIndex + i. A
 * changed DataCount reaches the content height and the rows already laid out only through Refresh.
 */
#include "game/events/RecycleListView.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* kTag = "RecycleListView: ";
}

RecycleListView::RecycleListView(engine::ScrollRect* scrollView, float topPading, float spacing)
    : m_scrollView(scrollView), m_topPading(topPading), m_spacing(spacing) {
    if (!scrollView) {
        engine::Log::Warning(std::string(kTag) + "no scroll view; the list stays empty");
        return;
    }
    if (engine::RectTransform* content = scrollView->content()) {
        m_content = content;
        m_contentRect = content;
    }
    // The listener holds a bare this pointer, so the destructor has to remove it before the object
    // goes; an id of 0 means none was added.
    m_listener = scrollView->onValueChanged().AddListener([this](engine::Vector2 p) { OnScroll(p); });
}

RecycleListView::~RecycleListView() {
    if (m_scrollView && m_listener) m_scrollView->onValueChanged().RemoveListener(m_listener);
}

void RecycleListView::Init(engine::GameObject* itemTemplate, int32_t maxItemCount, int32_t dataCount,
                           SetInfoCallback callback, int32_t startIndex) {
    m_itemTemplate = itemTemplate;
    m_setInfoCallback = std::move(callback);
    m_maxItemCount = maxItemCount;
    DataCount = dataCount;
    m_headIndex = startIndex;
    m_tailIndex = 0;
    engine::RectTransform* rect = itemTemplate ? itemTemplate->transform()->AsRect() : nullptr;
    if (maxItemCount <= 0 || !rect || !m_contentRect) {
        engine::Log::Warning(engine::Format("{0}no rows: row count {1}, template {2}, content {3}", kTag, maxItemCount,
                                            rect ? "with a rectangle" : "without a rectangle",
                                            m_contentRect ? "found" : "missing"));
        // With a row count of 0 a later Refresh makes no rows either. The content still gets its
        // height, and a tail of -1 marks the empty range.
        m_maxItemCount = 0;
        m_itemHeight = rect ? rect->size().y + m_spacing : m_spacing;
        if (m_contentRect) SetContentHeight();
        m_tailIndex = -1;
        return;
    }
    m_itemHeight = rect->size().y + m_spacing;
    SetContentHeight();
    Refresh();
}

void RecycleListView::SetContentHeight() {
    const engine::Vector2 size = m_contentRect->sizeDelta();
    m_contentRect->SetSizeDelta({size.x, m_topPading + m_itemHeight * static_cast<float>(std::max(DataCount, 0))});
}

void RecycleListView::Place(engine::Transform* row, int32_t index) {
    row->gameObject()->SetName(std::to_string(index));
    // Rows hang down from the content's top edge, so y is negative: with height 100 and padding
    // 10, index 3 sits at -310.
    if (engine::RectTransform* r = row->AsRect())
        r->SetAnchoredPosition({0, -m_itemHeight * static_cast<float>(index) - m_topPading});
}

void RecycleListView::Refresh() {
    if (!m_contentRect) return;
    for (size_t i = 0; i < m_itemList.size(); ++i)
        if (static_cast<int64_t>(i) >= DataCount && m_itemList[i]) m_itemList[i]->gameObject()->SetActive(false);
    const int32_t shown = std::max(0, std::min(m_maxItemCount, DataCount));
    // Pulls the head back so that the last row shown is still a real entry: 20 entries, 8 rows and
    // a start index of 15 give head 12 and tail 19.
    if (m_headIndex + shown > DataCount) m_headIndex = DataCount - shown;
    if (m_headIndex < 0) m_headIndex = 0;
    for (int32_t i = 0; i < shown; ++i) {
        engine::Transform* row = static_cast<size_t>(i) < m_itemList.size() ? m_itemList[i].get() : nullptr;
        if (!row) {
            if (!m_itemTemplate) return;
            engine::GameObject* go = engine::Instantiate(m_itemTemplate.get(), m_content.get(), false);
            row = go->transform();
            if (engine::RectTransform* r = row->AsRect()) {
                // Place measures from the top edge, which holds only with the anchors and the
                // pivot at the top centre.
                r->SetAnchors({0.5f, 1}, {0.5f, 1});
                r->SetPivot({0.5f, 1});
            }
            go->SetActive(true);
            // An emptied slot is refilled where it stands, so the slot order still matches the
            // data order.
            if (static_cast<size_t>(i) < m_itemList.size()) m_itemList[i] = row;
            else m_itemList.emplace_back(row);
        }
        const int32_t index = m_headIndex + i;
        Place(row, index);
        if (m_setInfoCallback) m_setInfoCallback(row, index);
    }
    m_tailIndex = m_headIndex + shown - 1;
    SetContentHeight();
    // Scrolls the content so that the head row comes to the top of the view.
    m_contentRect->SetAnchoredPosition({0, m_topPading + m_itemHeight * static_cast<float>(m_headIndex)});
}

void RecycleListView::OnScroll(engine::Vector2) {
    if (m_itemList.empty() || !m_contentRect || DataCount <= 0) return;
    const auto y = [this] { return m_contentRect->anchoredPosition().y; };
    // A loop, since one event can cross several rows: with height 100 and head 0, y = 250 moves
    // two rows and stops at head 2. The loop below moves back only under y = 200, so the two never
    // undo each other.
    while (y() > m_itemHeight * static_cast<float>(m_headIndex + 1) && m_tailIndex + 1 < DataCount) {
        engine::Ref<engine::Transform> row = m_itemList.front();
        m_itemList.erase(m_itemList.begin());
        m_itemList.push_back(row);
        ++m_headIndex;
        ++m_tailIndex;
        // The indices have already moved on, so an empty slot still counts as its entry and the
        // rows after it keep their numbers.
        if (!row) continue;
        Place(row.get(), m_tailIndex);
        row->SetAsLastSibling();
        if (m_setInfoCallback) m_setInfoCallback(row.get(), m_tailIndex);
    }
    while (m_headIndex > 0 && y() < m_itemHeight * static_cast<float>(m_headIndex)) {
        engine::Ref<engine::Transform> row = m_itemList.back();
        m_itemList.pop_back();
        m_itemList.insert(m_itemList.begin(), row);
        --m_headIndex;
        --m_tailIndex;
        if (!row) continue;
        Place(row.get(), m_headIndex);
        row->SetAsFirstSibling();
        if (m_setInfoCallback) m_setInfoCallback(row.get(), m_headIndex);
    }
}

}  // namespace game
