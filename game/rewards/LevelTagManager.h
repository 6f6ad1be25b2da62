#pragma once
// The badge of the level preview and the level failed panel: the double tag
// ("x2", "x6" on hard levels) while the timed double item runs, else the hard
// tag ("x3", its super-hard picture bg2) on hard levels; hidden for other
// levels and for any level but the current one. A tap shows the reward tooltip.
//
// When the double item ends on a normal level the badge hides (it used to stay
// up empty, its tap showing the old multiplier).

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Text;
}

namespace game {

class RewardPreviewData;

class LevelTagManager : public BasePanel {
    ENGINE_COMPONENT(LevelTagManager)
public:
    static constexpr int32_t kDoubleItem = 20003;
    static constexpr const char* kTipTerm = "LevelTagManager1";

    LevelTagManager() = default;
    LevelTagManager(const LevelTagManager& o) : BasePanel(o), bg2(o.bg2) {}

    // The multiplier shown: 2 or 6 with the double item, 3 on hard levels, 0 for none.
    static int32_t Multiplier(bool doubleItem, int32_t difficulty);

    int32_t m_nLevelId = 0;
    engine::Ref<engine::Transform> m_Trans, m_DoubleTag, m_HardTag;
    engine::Ref<engine::Text> m_TxtTip, m_Txt, m_TxtTimeCD;
    std::string bg2;  // sprite path, set in the asset
    bool m_bDoubleItem = false;
    int32_t m_bDiffLevel = 0;  // "b" as the field is named: 0 normal, 1 hard, 2 super hard
    engine::Ref<engine::GameObject> m_LevelTipTarget;
    engine::Ref<RewardPreviewData> m_RPD;

    void InitLevelTag(int32_t level);
    void SetupTags();
    void RefreshTags();
    void ShowTip();

    void Serialize(engine::PropertyVisitor& v) override;

protected:
    void OnPanelDestroy() override;

private:
    void OnItemChange(EventArgs& args);
    void Listen(bool on);
    bool m_listening = false;
    bool m_bound = false;
};

}  // namespace game
