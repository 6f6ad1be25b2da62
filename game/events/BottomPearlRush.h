#pragma once
// The strip of the five multiplier steps (1, 2, 4, 6, 10) in the level's
// display: the step in force at the level's start lit, and an icon that jumps
// to the new step when the multiplier changes.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

class BottomPearlRush : public modules::ItemBase {
    ENGINE_COMPONENT(BottomPearlRush)
public:
    BottomPearlRush() = default;
    BottomPearlRush(const BottomPearlRush& o) : ItemBase(o) {}

    engine::Ref<engine::Image> Img_multiple_1, Img_multiple_2, Img_multiple_4, Img_multiple_6, Img_multiple_10;
    engine::Ref<engine::Image> Img_multiple_1_1, Img_multiple_2_1, Img_multiple_4_1, Img_multiple_6_1,
        Img_multiple_10_1;
    engine::Ref<engine::Image> Img_Icon;

    void InitUI() override;
    std::vector<uint32_t>& GetNotifyList() override;
    void OnNotify(UIEventArgs& e) override;
    void SetMultipleUI(int32_t multiplier);
    engine::Vector3 GetStepPosition(int32_t multiplier);
    void PlayMoveAnimation(int32_t endStep);

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    engine::Image* Marker(int32_t multiplier, bool lit);
};

}  // namespace game
