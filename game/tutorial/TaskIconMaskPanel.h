#pragma once
// The overlay that flies the task experience brought home into the task
// banner: the task's icon with the amount, a multiplier badge that merges into
// it, then the flight into the banner's target icon, where the banner takes
// the experience over. Arguments: [amount, completion action].
//
// Input stays off for the flight and the banner switches it back on; without
// a banner the overlay does so itself, runs the action and closes, and an
// overlay destroyed before its landing switches input back on.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TaskIconMaskPanel : public BasePanel {
    ENGINE_COMPONENT(TaskIconMaskPanel)
public:
    static constexpr const char* kBoomEffect = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom_Ui";
    static constexpr const char* kRedBall = "Sprites/Atlas/Home/redBall";
    static constexpr const char* kStar = "Sprites/ResAtlas/ItemAtlas/xingxing";
    static inline const engine::Color kRedoubleColor{1, 0.92156863f, 0.015686275f, 1};
    static inline const engine::Color kMergedColor{0.6f, 0.99607843f, 0.2509804f, 1};
    static inline const engine::Color kMergedOutline{0.14901961f, 0.36862746f, 0, 1};

    TaskIconMaskPanel() = default;
    TaskIconMaskPanel(const TaskIconMaskPanel& o) : BasePanel(o) {}

    int32_t taskCollectAmount = 0;
    std::function<void()> onCallBack;
    engine::Ref<engine::Transform> Trans_Item, Trans_wupin_yulan, Trans_TaskIcon, Trans_pearlRushIcon, tPai1, tPai2;
    engine::Ref<engine::Image> Img_Icon;
    engine::Ref<engine::Text> Txt_amount, TxtRedouble;

    // The multiplier the overlay counts with: below 2 it is 1.
    static int32_t EffectiveMultiplier(int32_t redouble) { return redouble < 2 ? 1 : redouble; }
    // When the icon leaves for the banner, in seconds from the start.
    static float LeaveTime(bool multiplied) { return multiplied ? 2.16f : 0.86f; }

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    void Fly();
    void Merge();
    void Leave();
    void Landed();
    bool m_multiplied = false;
    bool m_landed = false;
    engine::Vector3 m_mergePoint;
};

}  // namespace game
