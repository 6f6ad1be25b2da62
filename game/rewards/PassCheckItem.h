#pragma once
// One row of the pass list (a level, its current-level line, a free and a
// paid reward cell) and its cells. A claim checks again before it takes, so a
// second tap or a late advertisement takes nothing twice. A row without two
// awards shows its missing cells locked.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PassCheckData.h"
#include "game/framework/EventArgs.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace game {

class ButtonEx;
class PassCheckItem;
class PassCheckUIPanel;

class PassCheckItemCell {
public:
    PassCheckItemCell(PassCheckItem* row, engine::Transform* root, int32_t index);

    void RefreshCell(const PassLevelConfig& row);
    void OnClaimClick();
    // Takes the reward of (level, index) once: false when it was taken already.
    static bool TakeReward(int32_t level, int32_t index, std::vector<RewardItem> rewards,
                           std::function<void()> onClose);

    engine::Ref<PassCheckItem> m_PassCheckItem;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::Text> TxtNum;
    engine::Ref<ButtonEx> ButClaim;
    engine::Ref<engine::Transform> ImgGot, ImgAd, ImgLock;
    int32_t m_index = 0;
    int32_t m_level = -1;
    bool m_isAd = false;
    std::vector<RewardItem> m_rewards;
};

class PassCheckItem : public RecyclingListViewItem {
    ENGINE_COMPONENT(PassCheckItem)
public:
    static constexpr const char* szSpritePath = "Sprites/Atlas/PassCheckUI/{0}";
    static constexpr const char* szLineEffect = "Effect/perfab/ParticleEffects/SpineEffect/PassCheckUnlock";
    static constexpr const char* szUnlockEffect = "Effect/perfab/ParticleEffects/SpineEffect/PurInRowUnlock";

    PassCheckItem() = default;
    PassCheckItem(const PassCheckItem& o) : RecyclingListViewItem(o), PathFormat(o.PathFormat) {}

    void InitPassCheckItem(const PassLevelConfig& row);
    void InitElement();
    void SetLineHighlight(bool current);
    void ShowLineLockAnimation(bool arriving, std::function<void()> done);
    static void PlayUnlockAnima(engine::Transform* lock, std::function<void()> done);

    int32_t m_nTargetLevel();
    bool m_bIsExpAniPlaying();
    PassCheckUIPanel* Panel();

    std::string PathFormat;  // not read
    PassLevelConfig m_PassLevelConfig;
    engine::Ref<engine::Image> ImgLine;
    std::unique_ptr<PassCheckItemCell> m_ItemFree, m_ItemMoney;
    engine::Ref<engine::Text> TxtLevel;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void OnUpdateItems(EventArgs& args);
    engine::Ref<PassCheckUIPanel> passCheckUIPanel;
    bool m_bBound = false;
    bool m_listening = false;
};

}  // namespace game
