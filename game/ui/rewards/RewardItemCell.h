#pragma once
// The pooled cell that shows one reward or a bundle. Item mode: the item's big
// icon with its amount as "x{0}" (on the red banner when asked) or, for a timed
// item, its duration on the green banner with the "unlimited" mark. Box mode
// (more than one reward): a closed box whose tap opens a preview of the bundle.
// Setters take effect in the cell's next frame. Parts are found by child name
// at each initialisation, filling only those still missing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    static constexpr const char* szDefaultBoxPath = "Sprites/ResAtlas/ItemIconBig/baoxiang";
    // Shown for an item whose big icon does not exist.
    static constexpr const char* szFallbackIcon = "Sprites/ResAtlas/ItemIconBig/unknown";
    static constexpr float kDefaultScale = 0.4f;

    RewardItemCell() = default;
    RewardItemCell(const RewardItemCell& o) : Component(o) {}

    // Pairs "id,amount" separated by ";": several give box mode, one item mode.
    RewardItemCell* InitRewardItemCell(std::string_view rewards, std::string_view source, float scale);
    RewardItemCell* InitRewardItemCell(const std::vector<RewardItem>* rewards, float scale);
    RewardItemCell* InitRewardItemCell(const std::vector<RewardItem>& rewards, float scale) {
        return InitRewardItemCell(&rewards, scale);
    }
    RewardItemCell* InitRewardItemCell(const RewardItem& reward, float scale);
    RewardItemCell* SetItemBanner(bool hasBanner);
    RewardItemCell* SetItemBoxPath(const std::string& path);
    void SetTxtNum2Pos(engine::Vector3 localPos);

    // A cell taken from the pool starts from the asset's defaults: no banner,
    // the default box and "TxtNum2" where the asset puts it.
    void ResetForNewUser();

    void RefreshCellView();
    void Update() override;

    // What the cell shows (tests).
    bool mHasBox() const { return m_hasBox; }
    bool mHasBanner() const { return m_hasBanner; }
    const std::string& mBoxPath() const { return m_boxPath; }
    float mItemScale() const { return m_scale; }
    const RewardItem& reward() const { return m_item; }
    const std::vector<RewardItem>& bundle() const { return m_bundle; }
    bool isEmpty() const { return m_empty; }

    engine::Ref<engine::Image> m_ImgItem, m_ImgBox, m_ImgBanner, m_ImgInf;
    engine::Ref<engine::Text> m_TxtNum, m_TxtTime, m_TxtNum2;

private:
    void BindCellChildren();
    void ShowEmpty();
    void ShowBundlePreview();

    RewardItem m_item;
    std::vector<RewardItem> m_bundle;
    float m_scale = kDefaultScale;
    bool m_hasBanner = false;
    bool m_hasBox = false;
    bool m_empty = true;
    std::string m_boxPath = szDefaultBoxPath;
    bool m_isNeedUpdate = false;
    bool m_num2PosKnown = false;
    engine::Vector3 m_num2AssetPos;
};

}  // namespace game
