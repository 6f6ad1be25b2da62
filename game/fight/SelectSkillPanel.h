#pragma once
// The row of pre-level boosters in the level-start preview and the fail panel.
// Each child "<anything>_<item id>" is one booster button with the children
// "ImgIcon", "ImgNum/TxtNum", "ImgSelected", "Lock" and "ImgTime/TxtTime".
// Free boosters (the win streak's reward, a running timed booster) are chosen
// and stay chosen; owned boosters toggle; a booster not owned opens the
// buy-item popup. The choice goes to the player data when the level starts.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class SelectSkillPanel;
struct TimedItemData;

// One booster button, read from its child by the constructor.
class SkillSelectButton {
public:
    SkillSelectButton(SelectSkillPanel* owner, engine::Transform* child);

    // The item id in a child name: its last "_" part; 0 (logged) when that is no number.
    static int32_t ParseSkillId(const std::string& childName);

    SelectSkillPanel* m_SelectSkillPanel = nullptr;
    int32_t m_nSkillID = 0;
    engine::Ref<engine::Transform> m_Trans;
    engine::Ref<engine::Button> butEx;
    engine::Ref<engine::Image> ImgFrame;
    engine::Ref<engine::Transform> ImgSelected;
    engine::Ref<engine::Transform> Lock;
    engine::Ref<engine::Transform> ImgIcon;
    engine::Ref<engine::Image> ImgNum;
    engine::Ref<engine::Text> TxtNum;
    engine::Ref<engine::Text> TxtTime;
};

class SelectSkillPanel : public engine::Component {
    ENGINE_COMPONENT(SelectSkillPanel)
public:
    static constexpr const char* PathFormat = "Sprites/Atlas/Common/{0}";
    static constexpr const char* kFrameSelected = "Common_Btn_5";
    static constexpr const char* kFrameIdle = "Common_Btn_4";
    static constexpr const char* kGuidePanel = "EnterLevelPreviewPanel";
    static constexpr const char* kGuideSource = "GuidanceGive";
    // Where a guide's preview grant is remembered, + the guide id: given once.
    static constexpr const char* kGuideGrantKey = "PreviewGuideItemGiven_";

    SelectSkillPanel() = default;
    // A copy starts with no buttons and no choice: they are read from its own children.
    SelectSkillPanel(const SelectSkillPanel& o) : Component(o) {}

    void Init(int32_t level, int32_t winInRow);
    void AddOrRemoveMsg(bool add);
    void AddSelectedItemToFight();
    SkillSelectButton* GetSkillBut(int32_t id);
    int32_t WatchAdGetRandomSkill();
    void InitButton(SkillSelectButton& b);
    void RefreshSelection();
    void OnSelectButtonClick(SkillSelectButton& b);

    void OnDestroy() override;

    // Whether every booster the advertisement could give is chosen already.
    bool AllBoostersSelected() const;
    // Set by the panel that holds the row: runs after a tap changed the choice.
    std::function<void()> onSelectionChanged;

    int32_t m_nLevel = 0;
    int32_t m_nWinInRow = 0;
    std::vector<std::unique_ptr<SkillSelectButton>> m_listSkillBut;
    std::map<const SkillSelectButton*, int32_t> m_mapItemChange;
    // Item id -> free (true: nothing is spent when it is released).
    std::map<int32_t, bool> m_mapSelectSkillToFight;

private:
    void OnSkillItemChange(EventArgs& args);
    void SelectFree(int32_t id);
    void GiveGuideItems();
    void AutoSelectPreviewItems();
    void OnSelectionChanged();
    bool m_listening = false;
    // Set while the row redraws: the item change its own guide grant sends is not a reason to redraw again.
    bool m_refreshing = false;
};

}  // namespace game
