/*
 * Keeps one live row object per index and stacks the rows from top to bottom. Fill asks the
 * provider for each index in turn, and the provider calls back into NewListViewItem, which learns
 * from m_filling which slot it is serving. Until InitListView supplies a provider, Fill does
 * nothing.
 */
#include "game/shop/ShopListView.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/ShopItem.h"

namespace game {

void ShopListView::InitListView(int count, ItemProvider provider) {
    // The provider must be stored first, because setting the count fills the list at once.
    m_provider = std::move(provider);
    SetListItemCount(count);
}

void ShopListView::SetListItemCount(int count) {
    m_count = count < 0 ? 0 : count;
    Fill();
}

void ShopListView::RefreshAllShownItem() { Fill(); }

engine::Transform* ShopListView::Content() const {
    auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    // Without a ScrollRect or its content, rows go directly under this object.
    return content ? static_cast<engine::Transform*>(content) : transform();
}

ShopItem* ShopListView::NewListViewItem(const std::string& prefabPath) {
    // Outside a provider call m_filling is -1 and there is no slot to serve.
    if (m_filling < 0) return nullptr;
    Row& row = m_rows[static_cast<size_t>(m_filling)];
    if (row.go && row.prefab == prefabPath) return row.go->GetComponent<ShopItem>();
    if (auto* old = row.go.get()) engine::Destroy(old);
    // Emptied before loading, so a failed Instantiate leaves a clean slot, not a reference to the
    // destroyed row.
    row = {};
    engine::GameObject* go = engine::Resources::Instantiate(prefabPath, Content());
    if (!go) return nullptr;
    row = {go, prefabPath};
    ShopItem* item = go->GetComponent<ShopItem>();
    return item ? item : go->AddComponent<ShopItem>();
}

ShopItem* ShopListView::ItemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
    engine::GameObject* go = m_rows[static_cast<size_t>(index)].go.get();
    return go ? go->GetComponent<ShopItem>() : nullptr;
}

void ShopListView::Fill() {
    if (!m_provider) return;
    // Surplus row objects must be destroyed before the resize drops the references to them.
    for (size_t i = static_cast<size_t>(m_count); i < m_rows.size(); ++i)
        if (auto* go = m_rows[i].go.get()) engine::Destroy(go);
    m_rows.resize(static_cast<size_t>(m_count));
    float y = 0;
    for (int i = 0; i < m_count; ++i) {
        m_filling = i;
        ShopItem* item = m_provider(this, i);
        m_filling = -1;
        Row& row = m_rows[static_cast<size_t>(i)];
        if (!item) {
            // No row for this index: whatever stood there goes.
            if (auto* go = row.go.get()) engine::Destroy(go);
            row = {};
            continue;
        }
        engine::RectTransform* rt = item->gameObject()->rectTransform();
        if (!rt) continue;
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, -y});
        // Rows 200 and 300 high sit at 0 and -216, and the content ends up 532 high, including the
        // spacing after the last row.
        y += rt->sizeDelta().y + kSpacing;
    }
    auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (engine::RectTransform* content = scroll ? scroll->content() : nullptr)
        content->SetSizeDelta({content->sizeDelta().x, y});
}

}  // namespace game
