#pragma once
// The short popup that brings the boosters chosen before a level onto the
// board: each of the first three pops into a slot, then flies to its target.
// The line clear (20001) clears the two last rows (or, with a gravity ball, a
// band through its first ball), the elf covers (20002) cover 4 or 5 balls; the
// extra ball (20004) and the extra moves (20005) only fly to the shooter. When
// every flight is done the callback runs and the panel closes; spending and
// the gameplay of 20004 and 20005 are the board controller's.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "game/board/SelectedPreviewProp.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class PlayerController;

class GamePreviewPropsPanel : public BasePanel {
    ENGINE_COMPONENT(GamePreviewPropsPanel)
public:
    static constexpr const char* kGlow = "Effect/perfab/bubble_shooter/Ef_backGlow_Ui";
    static constexpr const char* kLineBoom = "Effect/perfab/bubble_shooter/Ef_YLxyh_boom";
    static constexpr const char* kLineTrail = "Effect/perfab/bubble_shooter/Ef_YLxyh_trail";
    static constexpr const char* kFlashBoom = "Effect/perfab/bubble_shooter/Ef_YLflash_boom";
    static constexpr const char* kFlashTrail = "Effect/perfab/bubble_shooter/Ef_YLflash_trail";
    static constexpr const char* kFlashBoom2 = "Effect/perfab/bubble_shooter/Ef_YLflash_boom2";
    static constexpr const char* kShooterBoom = "Effect/perfab/bubble_shooter/Ef_yldj";
    static constexpr int kSlots = 3;

    GamePreviewPropsPanel() = default;
    GamePreviewPropsPanel(const GamePreviewPropsPanel& o)
        : BasePanel(o), itemShowT(o.itemShowT), itemDelayT(o.itemDelayT), itemStayT(o.itemStayT) {}

    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;

    void SetCallBack(int32_t levelId, std::function<void()> callBack, std::vector<SelectedPreviewProp> items);
    void ShowSelectedItems();
    void OnItemAnimationDone();
    // Whether the id is a booster with a flight here.
    static bool HasFlight(int32_t propId);

    // --- fields, in declaration order ------------------------------------------------
    int itemAnmCount = 0;
    engine::Ref<PlayerController> playerController;
    float itemShowT = 0.3f;
    float itemDelayT = 0.0f;
    float itemStayT = 0.2f;
    int32_t m_nLevelId = 0;
    std::function<void()> callBack;
    std::vector<SelectedPreviewProp> m_listSelectedItem;
    engine::Ref<engine::Image> Img_Mask;
    engine::Ref<engine::Transform> Trans_Items;
    std::vector<engine::Ref<engine::Transform>> Trans_ItemList;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void ShowItem(int i);
    void ReleaseItem(int i);
    void FlyLineClearItem(int i);
    void FlyElfCoverItem(int i);
    void FlyToShooterItem(int i);
    void ClearLineBand(engine::Vector3 target);
    void ClearBottomRows();
    void Finish();
    void MarkBoosterGuidesDone();
    engine::Transform* Slot(int i) const;
    bool m_finished = false;
};

}  // namespace game
