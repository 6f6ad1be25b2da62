#pragma once
// One row of the level path: a page of 12 level nodes under trans_level
// (child i shows the page's i-th level, lowest first) and, on page 1 only,
// the level-1 node under trans_level1.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace game {

class PageLevelItem : public RecyclingListViewItem {
    ENGINE_COMPONENT(PageLevelItem)
public:
    PageLevelItem() = default;
    PageLevelItem(const PageLevelItem& o) : RecyclingListViewItem(o) {}

    // page is 1-based; page 1 is the bottom row.
    void SetData(int32_t page);

    engine::Ref<engine::Transform> trans_level;
    engine::Ref<engine::Transform> trans_level1;

    void Awake() override;

private:
    void FindParts();
    bool m_found = false;
};

}  // namespace game
