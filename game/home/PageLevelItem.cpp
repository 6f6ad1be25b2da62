/*
 * Fills one row of the level path: SetData turns the page number and each child's index into a
 * level through LevelPath and passes it to the LevelItem there, using the parts FindParts has
 * looked up once.
 */
#include "game/home/PageLevelItem.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIUtility.h"
#include "game/home/LevelItem.h"
#include "game/home/LevelPath.h"

namespace game {

void PageLevelItem::Awake() {
    RecyclingListViewItem::Awake();
    FindParts();
}

void PageLevelItem::FindParts() {
    if (m_found) return;
    // Set before the lookup, so a row with missing parts is not searched, or its node count
    // checked, again.
    m_found = true;
    trans_level = engine::Ref<engine::Transform>(transform()->Find("trans_level"));
    trans_level1 = engine::Ref<engine::Transform>(transform()->Find("trans_level1"));
    const int n = trans_level ? static_cast<int>(trans_level->childCount()) : 0;
    // The home page's row arithmetic counts 12 nodes a page.
    if (n != LevelPath::kNodesPerPage)
        engine::WarnOnce("PageLevelItem.nodes",
                         engine::Format("PageLevelItem: the row holds {0} level nodes, not {1}; the path skips or "
                                        "repeats levels",
                                        n, LevelPath::kNodesPerPage));
}

void PageLevelItem::SetData(int32_t page) {
    // Repeated here because data may arrive before Awake has run; after the first time it returns
    // at once.
    FindParts();
    if (engine::Transform* nodes = trans_level.get()) {
        const int32_t n = static_cast<int32_t>(nodes->childCount());
        for (int32_t i = 0; i < n; ++i)
            if (auto* item = nodes->GetChild(i)->gameObject()->GetComponent<LevelItem>())
                item->SetData(LevelPath::LevelOfNode(page, i, n));
    }
    if (engine::Transform* first = trans_level1.get()) {
        // Switched both ways, not just on, so that a row reused after page 1 hides the extra node
        // again.
        first->gameObject()->SetActive(page == 1);
        if (page == 1 && first->childCount() > 0)
            if (auto* item = first->GetChild(0)->gameObject()->GetComponent<LevelItem>()) item->SetData(1);
    }
}

}  // namespace game
