#pragma once
// The shop's scrolling list: one row per index, made by the owner's item
// provider from a row asset that may differ per index. A row already made
// from the same asset at that index is handed back (the provider then keeps
// its binding); rows stack from the top with their own heights.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ShopItem;

class ShopListView : public engine::Component {
    ENGINE_COMPONENT(ShopListView)
public:
    using ItemProvider = std::function<ShopItem*(ShopListView*, int index)>;
    static constexpr float kSpacing = 16;

    ShopListView() = default;
    ShopListView(const ShopListView& o) : Component(o) {}

    void InitListView(int count, ItemProvider provider);
    // Keeps the scroll position.
    void SetListItemCount(int count);
    void RefreshAllShownItem();
    // For the index being filled: the row made from the asset there before, else a new one.
    ShopItem* NewListViewItem(const std::string& prefabPath);

    int ItemCount() const { return m_count; }
    ShopItem* ItemAt(int index) const;
    bool inited() const { return static_cast<bool>(m_provider); }

private:
    struct Row {
        engine::Ref<engine::GameObject> go;
        std::string prefab;
    };
    void Fill();
    engine::Transform* Content() const;

    ItemProvider m_provider;
    int m_count = 0;
    int m_filling = -1;
    std::vector<Row> m_rows;
};

}  // namespace game
