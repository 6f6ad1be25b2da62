#pragma once
// A long vertical list shown with a handful of rows: at most maxItemCount rows
// are made, laid out at the entries in view, and while the content scrolls the
// row leaving one end moves to the other and is refilled. A plain object on a
// panel's scroll view (not the UI widgets' recycling list). Rows are named by
// their data index, so a panel finds entry i as the content's child "i".

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class RecycleListView {
public:
    using SetInfoCallback = std::function<void(engine::Transform* row, int32_t dataIndex)>;

    RecycleListView(engine::ScrollRect* scrollView, float topPading, float spacing);
    ~RecycleListView();
    RecycleListView(const RecycleListView&) = delete;
    RecycleListView& operator=(const RecycleListView&) = delete;

    // A non-positive row count or a template without a rectangle makes no rows (logged).
    void Init(engine::GameObject* itemTemplate, int32_t maxItemCount, int32_t dataCount, SetInfoCallback callback,
              int32_t startIndex);
    void Refresh();
    void OnScroll(engine::Vector2 position);

    engine::Ref<engine::ScrollRect> m_scrollView;
    engine::Ref<engine::Transform> m_content;
    engine::Ref<engine::RectTransform> m_contentRect;
    engine::Ref<engine::GameObject> m_itemTemplate;
    std::vector<engine::Ref<engine::Transform>> m_itemList;
    int32_t m_headIndex = 0;
    int32_t m_tailIndex = 0;
    float m_itemHeight = 0;
    float m_topPading = 0;
    float m_spacing = 0;
    int32_t m_maxItemCount = 0;
    SetInfoCallback m_setInfoCallback;
    int32_t DataCount = 0;

private:
    void Place(engine::Transform* row, int32_t index);
    void SetContentHeight();
    int m_listener = 0;
};

}  // namespace game
