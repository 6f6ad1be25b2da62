#pragma once
// The pooled cell that shows one reward: the item's big icon, and its amount
// as "x{0}" (on the red banner when asked) or, for a timed item, as a duration
// on the green banner with the "unlimited" mark. Parts are found by child name
// on first use; a missing part is logged once and stays empty.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"

namespace game {

class RewardItemCell : public engine::Component {
    ENGINE_COMPONENT(RewardItemCell)
public:
    static constexpr const char* szBannerGreen = "Sprites/ResAtlas/ItemIconBig/rewardbg_green";
    static constexpr const char* szBannerRed = "Sprites/ResAtlas/ItemIconBig/rewardbg_red";

    RewardItemCell() = default;
    RewardItemCell(const RewardItemCell& o) : Component(o) {}

    // Leaves box mode, stores the reward and scale, redraws at once.
    RewardItemCell* InitRewardItemCell(const RewardItem& reward, float scale);
    // Redrawn in the cell's next frame.
    RewardItemCell* SetItemBanner(bool on);

    const RewardItem& reward() const { return m_reward; }
    bool banner() const { return m_banner; }

    engine::Ref<engine::Image> ImgItem, ImgBox, ImgBanner, ImgInf;
    engine::Ref<engine::Text> TxtNum, TxtTime, TxtNum2;

    void Update() override;

private:
    void FindParts();
    void Redraw();

    RewardItem m_reward;
    float m_scale = 1;
    bool m_banner = false;
    bool m_boxMode = false;
    bool m_dirty = false;
    bool m_found = false;
};

}  // namespace game
