#pragma once
// The lucky wheel: its slots and spin-count boxes (table "Turntable") and the
// player's spins (saved under "TurnTableData").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct TurntableSlotConfig {
    static constexpr int32_t kWheelSlot = 1;
    static constexpr int32_t kCountBox = 2;

    int32_t ID = 0;
    int32_t PackType = 0;  // 1 a slot of the wheel, 2 a spin-count box
    int32_t sort = 0;      // display order of the panel
    std::vector<RewardItem> itemGroup;
    int32_t weight = 0;  // a slot's relative chance; a box's spin count
    std::string SpineBox = "SpineBox";

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("PackType", PackType);
        v("sort", sort);
        v("itemGroup", itemGroup);
        v("weight", weight);
        v("SpineBox", SpineBox);
    }
};

struct TurntableConfig {
    int32_t openLevel = 0;      // open when the highest passed level + 1 reaches it
    int32_t freeTurnCount = 1;  // free spins given once, with the first record
    int32_t maxTurnCount = 0;   // daily spins
    std::vector<TurntableSlotConfig> turnTableModels;

    template <class V> void Fields(V& v) {
        v("openLevel", openLevel);
        v("freeTurnCount", freeTurnCount);
        v("maxTurnCount", maxTurnCount);
        v("turnTableModels", turnTableModels);
    }
};

struct TurntableData {
    int32_t m_nTurnCount = 0;                                // daily spins left
    int32_t m_nFreeCount = 0;                                // free spins left
    int32_t m_nTotalTurnCount = 0;                           // spins counted toward the boxes
    std::optional<std::vector<int32_t>> m_listCountAwarded;  // claimed box indexes; created when first needed
    bool m_bPoped = false;                                   // opened once by the home popups (never cleared)

    template <class V> void Fields(V& v) {
        v("m_nTurnCount", m_nTurnCount);
        v("m_nFreeCount", m_nFreeCount);
        v("m_nTotalTurnCount", m_nTotalTurnCount);
        v("m_listCountAwarded", m_listCountAwarded);
        v("m_bPoped", m_bPoped);
    }
};

}  // namespace game
