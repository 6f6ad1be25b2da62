#pragma once
// The short popup after a won level: the coins the win put into the piggy bank
// (already added and saved by the hub) count up in the text and the bar from the
// amount before, over the skeleton's "animation" time; 0.3 s after the fill it
// closes and runs the continuation. Arguments: coins added, continuation.

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/PiggyBankData.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class Text;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class PiggyBankAddAnimTip : public BasePanel {
    ENGINE_COMPONENT(PiggyBankAddAnimTip)
public:
    static constexpr const char* kAnimation = "animation";
    static constexpr float kDefaultAniTime = 1.0f;  // without the animation
    static constexpr float kCloseDelay = 0.3f;

    void Awake() override;
    void RefreshView();
    void PlayAddAnim();

    engine::Ref<engine::Text> m_TxtCoinTip;
    engine::Ref<engine::Image> m_ImgProGoldFg;
    engine::Ref<engine::Transform> m_Image_1;
    engine::Ref<engine::Transform> m_Image_2;
    engine::Ref<engine::Transform> m_Image_3;
    float m_fAniTime = kDefaultAniTime;
    engine::Ref<engine::SkeletonGraphic> m_Skeleton;
    int32_t m_nAddCoin = 0;
    const PiggyBankTierConfig* m_PiggyReward = nullptr;
    std::function<void()> m_onCallBack;
    int32_t m_nShownCoin = 0;  // the number in the coin text

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void Finish();
    bool m_bDone = false;
};

}  // namespace game
